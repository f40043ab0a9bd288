// SPDX-License-Identifier: GPL-3.0-or-later
// A JSON object read member by member, for documents too large to hold as
// one tree.

#include "document/JsonStream.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cstring>
#include <utility>

namespace orv {

namespace {

// Read this much at a time; bytes already handed over go once as many
// have gathered.
constexpr qint64 kChunk = 1024 * 1024;

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

JsonStream::JsonStream(QIODevice& device, QString streamed, Member member, Element element)
    : device_(device),
      streamed_(std::move(streamed)),
      member_(std::move(member)),
      element_(std::move(element)) {}

bool JsonStream::fill() {
    if (ended_) return false;
    const QByteArray chunk = device_.read(kChunk);
    if (chunk.isEmpty()) {
        ended_ = true;
        return false;
    }
    buffer_ += chunk;
    return true;
}

void JsonStream::compact() {
    if (at_ < kChunk) return;
    buffer_.remove(0, at_);
    at_ = 0;
}

// Passes over white space; false at the end of the bytes.
bool JsonStream::skipSpace() {
    for (;;) {
        while (at_ < buffer_.size() && IsJsonSpace(buffer_.at(at_))) ++at_;
        if (at_ < buffer_.size()) return true;
        if (!fill()) return false;
    }
}

bool JsonStream::expect(char c) {
    if (!skipSpace() || buffer_.at(at_) != c) return false;
    ++at_;
    return true;
}

// Where the value that starts at at_ ends (just past it), reading on as
// far as it goes; -1 when the bytes end first. Only its bounds are found
// here: whether it is well formed is for the parser.
qsizetype JsonStream::valueEnd() {
    const char first = buffer_.at(at_);
    const bool scalar = first != '{' && first != '[' && first != '"';
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (qsizetype p = at_;; ++p) {
        if (p == buffer_.size() && !fill()) return scalar ? p : -1;
        const char c = buffer_.at(p);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                if (depth == 0) return p + 1;
            }
        } else if (scalar) {
            if (c == ',' || c == ']' || c == '}' || IsJsonSpace(c)) return p;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return p + 1;
        }
    }
}

// The value at at_, parsed on its own; nothing when it is no JSON value.
std::optional<QJsonValue> JsonStream::value() {
    if (!skipSpace()) return std::nullopt;
    const qsizetype end = valueEnd();
    if (end <= at_) return std::nullopt;
    QByteArray wrapped;
    wrapped.reserve(end - at_ + 2);
    wrapped.append('[').append(buffer_.constData() + at_, end - at_).append(']');
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    at_ = end;
    return parsed.array().at(0);
}

void JsonStream::addWrapper(QByteArray prefix, int skipped, QByteArray suffix) {
    wrappers_.append({std::move(prefix), skipped, std::move(suffix)});
}

void JsonStream::keepWhole(QByteArray prefix) {
    whole_.append(std::move(prefix));
}

// Whether the bytes at at_ are these, reading on as far as they need.
bool JsonStream::startsWith(const QByteArray& bytes) {
    while (buffer_.size() - at_ < bytes.size()) {
        if (!fill()) return false;
    }
    return std::memcmp(buffer_.constData() + at_, bytes.constData(), std::size_t(bytes.size())) ==
           0;
}

bool JsonStream::readWrapped(int wrapper) {
    const Wrapper& w = wrappers_.at(wrapper);
    at_ += w.prefix.size();
    for (int i = 0; i < w.skipped; ++i) {
        if (!value() || !expect(',')) return false;
    }
    if (!readArray() || !skipSpace() || !startsWith(w.suffix)) return false;
    at_ += w.suffix.size();
    return true;
}

bool JsonStream::readArray() {
    if (!expect('[')) return false;
    if (!skipSpace()) return false;
    if (buffer_.at(at_) == ']') {
        ++at_;
        return true;
    }
    for (;;) {
        if (!skipSpace()) return false;
        int wrapper = 0;
        while (wrapper < wrappers_.size() && !startsWith(wrappers_.at(wrapper).prefix)) ++wrapper;
        if (wrapper < wrappers_.size() &&
            std::any_of(whole_.begin(), whole_.end(),
                        [this](const QByteArray& prefix) { return startsWith(prefix); }))
            wrapper = int(wrappers_.size());
        if (wrapper < wrappers_.size()) {
            if (!readWrapped(wrapper)) return false;
        } else {
            const std::optional<QJsonValue> element = value();
            if (!element) return false;
            element_(*element);
        }
        compact();
        if (!skipSpace()) return false;
        if (buffer_.at(at_++) == ']') return true;
        if (buffer_.at(at_ - 1) != ',') return false;
    }
}

bool JsonStream::read() {
    if (!expect('{') || !skipSpace()) return false;
    if (buffer_.at(at_) == '}') {
        ++at_;
        return !skipSpace();
    }
    for (;;) {
        const std::optional<QJsonValue> key = value();
        if (!key || !key->isString() || !expect(':') || !skipSpace()) return false;
        if (key->toString() == streamed_ && buffer_.at(at_) == '[') {
            member_(streamed_, QJsonArray());
            if (!readArray()) return false;
        } else {
            const std::optional<QJsonValue> member = value();
            if (!member) return false;
            member_(key->toString(), *member);
        }
        compact();
        if (!skipSpace()) return false;
        const char c = buffer_.at(at_++);
        if (c == '}') break;
        if (c != ',') return false;
    }
    // Nothing but white space may follow the object.
    return !skipSpace();
}

}  // namespace orv
