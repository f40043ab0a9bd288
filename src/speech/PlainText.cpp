// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/PlainText.h"

namespace orv {

QString PlainText(const QString& text) {
    QString clean = text;
    // data() gives this copy its own buffer, so the writes below never reach text. Each change
    // swaps one UTF-16 unit for one, so the length and every index stay the same.
    QChar* data = clean.data();
    const qsizetype length = clean.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c == u'\f') {
            data[i] = QChar(u'\n');
        } else if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
            data[i] = QChar(u' ');
        } else if (QChar::isHighSurrogate(c)) {
            // A whole surrogate pair is stepped over, so its low half is never taken for a lone
            // one and replaced.
            if (i + 1 < length && QChar::isLowSurrogate(data[i + 1].unicode())) {
                ++i;
            } else {
                data[i] = QChar(QChar::ReplacementCharacter);
            }
        } else if (QChar::isLowSurrogate(c)) {
            data[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return clean;
}

}  // namespace orv
