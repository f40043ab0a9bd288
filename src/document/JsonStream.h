// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace orv {

// Reads a JSON object from a device one member at a time, so that a large
// document is never held whole: the members of the object are handed over
// in order, each as a value of its own, except one named array whose
// elements are handed over one by one instead. Only one member (or one
// element of that array) is in memory at once.
class JsonStream {
public:
    using Member = std::function<void(const QString& key, const QJsonValue& value)>;
    using Element = std::function<void(const QJsonValue& element)>;

    // `streamed` names the array whose elements go to `element`: `member`
    // is first given its key with an empty array, then each element goes to
    // `element`. Every other member goes to `member` whole, as does
    // `streamed` when it is no array.
    JsonStream(QIODevice& device, QString streamed, Member member, Element element);

    // An element that starts with exactly `prefix` is no element of its
    // own but a wrapper of elements: after the prefix, `skipped` values
    // (each followed by a comma) are passed over, then an array follows
    // whose elements are handed over as the array's own (wrappers again
    // looked into), and then exactly `suffix`. So a wrapper around most of
    // a document is not held whole either.
    void addWrapper(QByteArray prefix, int skipped, QByteArray suffix);
    // An element that starts with exactly `prefix` is handed over whole,
    // though a wrapper's prefix matches it too.
    void keepWhole(QByteArray prefix);

    // Reads the whole object; false when the bytes are no JSON object (or
    // the device fails), having handed over what came before the fault.
    bool read();

private:
    bool fill();
    void compact();
    bool skipSpace();
    bool expect(char c);
    qsizetype valueEnd();
    std::optional<QJsonValue> value();
    bool readArray();
    bool startsWith(const QByteArray& bytes);
    bool readWrapped(int wrapper);

    struct Wrapper {
        QByteArray prefix;
        int skipped = 0;
        QByteArray suffix;
    };
    QList<Wrapper> wrappers_;
    QList<QByteArray> whole_;

    QIODevice& device_;
    QString streamed_;
    Member member_;
    Element element_;
    QByteArray buffer_;
    qsizetype at_ = 0;  // in buffer_
    bool ended_ = false;
};

}  // namespace orv
