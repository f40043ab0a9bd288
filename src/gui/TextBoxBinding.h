// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QPlainTextEdit;

namespace orv {

class BookModel;

// Keeps the text box and the book model as one: the box shows the model's
// text, and what the user types, pastes or undoes in the box goes into the
// model as an edit.
class TextBoxBinding : public QObject {
    Q_OBJECT

public:
    TextBoxBinding(QPlainTextEdit* box, BookModel& model, QObject* parent = nullptr);

private:
    void replaced();
    void appended(qsizetype at, const QString& more);
    void boxChanged(int position, int removed, int added);
    // The box's text from position, count characters, as the model holds
    // text: lines end in "\n", no-break spaces are spaces.
    QString boxText(int position, int count) const;

    QPlainTextEdit* box_;
    BookModel& model_;
    bool showing_ = false;  // the model's own text goes into the box: no edit
};

}  // namespace orv
