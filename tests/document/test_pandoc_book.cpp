// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include "document/PandocBook.h"

namespace orv {
namespace {

// pandoc 2.17's JSON for tests/data/pandoc-harbour.md.
PandocBook Harbour() {
    QFile file(QStringLiteral(ORVALEN_TEST_DATA "/pandoc-harbour.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString problem;
    const auto book = ParsePandocJson(file.readAll(), &problem);
    EXPECT_TRUE(book) << problem.toStdString();
    return book.value_or(PandocBook{});
}

TEST(PandocBook, ReadsWhatAListenerHearsWithChaptersAndNotes) {
    const PandocBook book = Harbour();
    const QString& text = book.text;
    EXPECT_EQ(book.title, QStringLiteral("The Harbour Book"));
    EXPECT_EQ(book.author, QStringLiteral("Ann Smith, Bob Jones"));

    // Headings of level 1 and 2 are chapters, placed where their paragraph
    // starts; a smaller heading is a paragraph only.
    ASSERT_EQ(book.chapters.size(), 3) << text.toStdString();
    const QList<std::pair<int, QString>> wanted = {{1, QStringLiteral("Chapter One")},
                                                   {2, QStringLiteral("Knots and Lines")},
                                                   {1, QStringLiteral("Chapter Two")}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(book.chapters[i].level, wanted[i].first);
        EXPECT_EQ(book.chapters[i].title, wanted[i].second);
        EXPECT_EQ(book.chapters[i].page, 0);
        EXPECT_EQ(text.mid(book.chapters[i].position - 2, 2 + wanted[i].second.size() + 2),
                  QStringLiteral("\n\n") + wanted[i].second + QStringLiteral("\n\n"));
    }
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Before any chapter.\n\nChapter One\n\nA bold word, "
                                       "an emphasis and a link text.\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nA small heading\n\nUnder the small heading.")));

    // Lists one item a line, tables row by row after their caption, code
    // and math as written, images by their alt text alone.
    EXPECT_TRUE(text.contains(QStringLiteral("1. Cast off\n2. Hoist the sail\ncheck the ropes")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ages of the crew\nName, Age\nAnn, 30\nBob\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\ntie(bowline);\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Math e^{i\\pi} here.kept")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nA lighthouse at dusk\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nBoxed words.\n\n")));
    for (const char* never : {".png", "lamp", "http", "script", "alert", "*", "<", "["})
        EXPECT_FALSE(text.contains(QLatin1String(never))) << never;

    // Each chapter's notes at its end (a section of level 2 is a chapter
    // too), no mark where they were referred to.
    EXPECT_TRUE(text.contains(
        QStringLiteral("Bob\n\nNotes:\n\n1. The tide was high.\n\nKnots and Lines\n\n")))
        << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("The second chapter.\n\nNotes:\n\n2. The sea was calm.")));
    EXPECT_EQ(book.footnotes, QStringLiteral("1. The tide was high.\n\n2. The sea was calm."));
}

TEST(PandocBook, OutputThatIsNoPandocDocumentIsRefusedWithAReason) {
    for (const QByteArray& json :
         {QByteArray("pandoc: not json"), QByteArray(R"({"blocks": []})"),
          QByteArray(R"({"pandoc-api-version": [9, 0], "meta": {}, "blocks": []})"),
          QByteArray(R"([1, 2])")}) {
        QString problem;
        EXPECT_FALSE(ParsePandocJson(json, &problem)) << json.constData();
        EXPECT_TRUE(problem.startsWith(QLatin1String("pandoc's output"))) << problem.toStdString();
    }
    // Unknown elements are passed over; a document of nothing is no failure.
    const auto empty = ParsePandocJson(
        R"({"pandoc-api-version": [1, 23], "meta": {},
            "blocks": [{"t": "Futuristic", "c": 1}, {"t": "Para", "c": [{"t": "Str", "c": "Hi"}]}]})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, QStringLiteral("Hi"));
}

TEST(PandocBook, ALongOutputIsReadBlockByBlockAsAWholeOne) {
    // Far more than is read at a time, with strings that hold what ends an
    // element, so that elements straddle what is read and quotes count.
    QByteArray json = R"({"pandoc-api-version":[1,22],"meta":{"title":{"t":"MetaString",)"
                      R"("c":"Q \"]} [{"}},"blocks":[)";
    // The first half stands in a division, part of it in a quote: read as
    // if they were not there.
    QStringList paragraphs;
    for (int i = 0; i < 50000; ++i) {
        const QByteArray word = "w" + QByteArray::number(i) + (i % 7 == 0 ? "\\\\\\\"]}," : "{[");
        if (i == 0) json += R"({"t":"Div","c":[["top",[],[["k","]}"]]],[)";
        if (i == 10000) json += R"(,{"t":"BlockQuote","c":[)";
        json += (i == 0 || i == 10000 || i == 25000 ? "" : ",") +
                QByteArray(R"({"t":"Para","c":[{"t":"Str","c":")") + word + R"("}]})";
        if (i == 14999) json += "]}";
        if (i == 24999) json += "]]},";
        paragraphs << QString::fromLatin1(word).replace(QLatin1String("\\\\\\\""),
                                                        QLatin1String("\\\""));
    }
    json += "]}\n";
    ASSERT_GT(json.size(), 2 * 1024 * 1024);
    QString problem;
    const auto book = ParsePandocJson(json, &problem);
    ASSERT_TRUE(book) << problem.toStdString();
    EXPECT_EQ(book->title, QStringLiteral("Q \"]} [{"));
    EXPECT_EQ(book->text, paragraphs.join(QLatin1String("\n\n")));

    // Cut short, or with more after it, it is refused as the parser words it.
    for (const QByteArray& bad : {json.left(json.size() / 2), json + "{}"}) {
        QJsonParseError error{};
        QJsonDocument::fromJson(bad, &error);
        EXPECT_FALSE(ParsePandocJson(bad, &problem));
        EXPECT_EQ(problem, QStringLiteral("pandoc's output is not JSON (%1 at byte %2)")
                               .arg(error.errorString())
                               .arg(error.offset));
    }
}

}  // namespace
}  // namespace orv
