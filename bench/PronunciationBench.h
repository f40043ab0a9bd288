// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace bench {

// A list of 1,000 entries as a listener might grow it for a book: 200 of the
// text's own words (its most frequent after the `commonest` ones, so much
// of the text is changed) said in capitals, 50 two-word phrases of it, 10
// regular expressions, some entries [case] or [skip], and names the text
// never holds.
inline QString ThousandEntries(const QString& text, int commonest = 40) {
    QHash<QString, int> counts;
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z][a-z']+\\b"));
    QStringList order;
    auto it = word.globalMatch(text.left(2000000));
    QString previous;
    QStringList phrases;
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (counts[w]++ == 0) order << w;
        if (!previous.isEmpty() && phrases.size() < 50 && w.size() > 4 && previous.size() > 4) {
            const QString phrase = previous + QLatin1Char(' ') + w;
            if (!phrases.contains(phrase)) phrases << phrase;
        }
        previous = w;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString& a, const QString& b) { return counts[a] > counts[b]; });
    QString list = QStringLiteral("# 1,000 entries for the benchmarks\n");
    int entries = 0;
    for (int i = commonest; i < order.size() && entries < 200; ++i, ++entries) {
        const QString& w = order[i];
        list += w + QStringLiteral(" = ") + w.toUpper() +
                (i % 25 == 0  ? QStringLiteral(" [skip]")
                 : i % 7 == 0 ? QStringLiteral(" [case]")
                              : QString()) +
                QLatin1Char('\n');
    }
    for (const QString& phrase : phrases) {
        list += phrase + QStringLiteral(" = ") + phrase.toUpper() + QLatin1Char('\n');
        ++entries;
    }
    const char* const expressions[] = {
        "/(\\d+)th\\b/ = \\1 tee aitch",    "/\\b(\\d{4})\\b/ = the year \\1",
        "/(\\d+) ?km\\b/ = \\1 kilometres", "/\\bMr\\./ = mister",
        "/\\bSt\\. (\\w+)/ = saint \\1",    "/(\\w+)'s\\b/ = \\1s",
        "/\\b([A-Z]{2,})\\b/ = \\1",        "/(\\d+)%/ = \\1 per cent",
        "/\\bNo\\. (\\d+)/ = number \\1",   "/(\\d+):(\\d\\d)/ = \\1 \\2"};
    for (const char* e : expressions) {
        list += QString::fromUtf8(e) + QLatin1Char('\n');
        ++entries;
    }
    for (int i = 0; entries < 1000; ++i, ++entries)
        list += QStringLiteral("Qorvath%1 = kor vath %1\n").arg(i);
    return list;
}

}  // namespace bench
