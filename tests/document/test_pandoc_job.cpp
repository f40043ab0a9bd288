// SPDX-License-Identifier: GPL-3.0-or-later
// Books read through pandoc as a job, an EPUB and a DOCX part by part.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <tuple>

#include "document/EpubParts.h"
#include "document/PandocJob.h"
#include "support/Fakes.h"
#include "support/Tools.h"

namespace orv {
namespace {

class PandocJobs : public ::testing::Test {
protected:
    void SetUp() override {
        // The job is built on env.programFolder(), so it finds pandoc there; the damaged-part test
        // later swaps this entry for a script.
        test::LinkTool(env.programFolder(), QStringLiteral("pandoc"));
        // TMPDIR points into this folder, so it must exist before a job makes its working folders
        // there; TearDown then checks it is empty again.
        QDir().mkpath(temp());
    }
    void TearDown() override {
        // Every reading removed its folder.
        EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    // Lies inside env's directory, so it goes away with it.
    QString temp() const { return env.dir.path() + QStringLiteral("/tmp"); }
    QString pandoc() const { return env.programFolder() + QStringLiteral("/pandoc"); }

    // A book of twelve chapters long enough to be read in several parts,
    // each with footnotes, written by pandoc in the format `path` names.
    void writeBook(const QString& path) {
        // The front matter supplies the book's title and author, which the checks compare with a
        // whole-book run.
        QByteArray source = "---\ntitle: The Long Voyage\nauthor: Ann Smith\n---\n\n";
        for (int chapter = 1; chapter <= 12; ++chapter) {
            source += "# Chapter " + QByteArray::number(chapter) + "\n\n";
            // Each chapter holds 250 paragraphs of about 90 characters, roughly 22 KB, so twelve
            // chapters give about 270 KB, enough to be split into several parts.
            for (int paragraph = 0; paragraph < 250; ++paragraph) {
                source += "Paragraph " + QByteArray::number(paragraph) + " of chapter " +
                          QByteArray::number(chapter) +
                          ", where the ship sails on through grey water and the crew sing.";
                // Notes hang from paragraphs 0, 100 and 200, three per chapter; numbered through
                // the book, chapter 12's first is 11 * 3 + 1 = 34.
                if (paragraph % 100 == 0) source += "[^n" + QByteArray::number(paragraph) + "]";
                source += "\n\n";
            }
            // Chapters 3, 6, 9 and 12 gain a level-2 heading, so 12 + 4 = 16 chapters are
            // expected.
            if (chapter % 3 == 0)
                source += "## A harbour " + QByteArray::number(chapter) + "\n\nQuiet.\n\n";
            // Defines the three notes the paragraphs above refer to: n0, n100 and n200.
            for (int note = 0; note < 250; note += 100) {
                source += "[^n" + QByteArray::number(note) + "]: Note " + QByteArray::number(note) +
                          " of chapter " + QByteArray::number(chapter) + ".\n\n";
            }
            // Each chapter's notes are its own.
            source.replace("[^n", "[^c" + QByteArray::number(chapter) + "n");
        }
        const QString markdown = env.path(QStringLiteral("book.md"));
        QFile file(markdown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        // The option puts each level-1 chapter of an EPUB in its own member, which gives the job
        // members to split into parts.
        const QString problem = test::WriteWithPandoc(pandoc(), markdown, path,
                                                      {QStringLiteral("--epub-chapter-level=1")});
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // What the job signalled, in order.
    struct Heard {
        QStringList events;         // "part", "finished"
        QString joined;             // the parts' text, one after another
        QVector<Chapter> chapters;  // placed in `joined`
        PandocOutcome outcome;
    };
    // Runs a job on `path` with two processes and records every signal until it stops.
    Heard read(const QString& path, DocumentKind kind) {
        PandocJob job(env.programFolder());
        job.setProcesses(2);
        Heard heard;
        QObject::connect(&job, &PandocJob::partCame,
                         [&](const QString& text, const QVector<Chapter>& chapters) {
                             // A part's chapter positions count from the start of that part's
                             // text, so they are shifted by what has been joined so far; this must
                             // happen before `text` is appended.
                             for (Chapter chapter : chapters) {
                                 chapter.position += heard.joined.size();
                                 heard.chapters << chapter;
                             }
                             heard.joined += text;
                             heard.events << QStringLiteral("part");
                         });
        QObject::connect(&job, &PandocJob::finished, [&](const PandocOutcome& outcome) {
            heard.outcome = outcome;
            heard.events << QStringLiteral("finished");
        });
        job.start(path, kind);
        EXPECT_TRUE(job.running());
        // Signals must come from the event loop, never synchronously from start(), or a caller
        // could miss them before connecting.
        EXPECT_TRUE(heard.events.isEmpty()) << "nothing is said from inside start()";
        // Spins the event loop for up to 120 seconds so the job's signals are delivered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 120000));
        return heard;
    }

    test::TempProgram env;
    // Declared after env because temp() reads env.dir, and members are initialised in declaration
    // order; TMPDIR is set for the fixture's lifetime.
    test::ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temp())};
};

TEST_F(PandocJobs, AnEpubComesInPartsThatJoinedAreTheBookOneRunGives) {
    ORV_REQUIRE_TOOL(QFile::exists(pandoc()), "pandoc");
    for (const auto& [name, kind] : {std::pair{"voyage.epub", DocumentKind::Epub},
                                     std::pair{"voyage.docx", DocumentKind::Docx}}) {
        const QString path = env.path(QLatin1String(name));
        writeBook(path);
        // The book as one pandoc run over the whole document gives it (an
        // EPUB rebuilt, its notes marked, as the job rebuilds it).
        QString wholeBook = path;
        QString problem;
        // An EPUB is rewritten from all its members, 0 to members.size(), the same way the job
        // writes each part, so its notes are marked alike and the single run is comparable.
        if (kind == DocumentKind::Epub) {
            const std::optional<EpubBook> epub = ReadEpubBook(path, problem);
            ASSERT_TRUE(epub) << problem.toStdString();
            wholeBook = env.path(QStringLiteral("whole.epub"));
            ASSERT_TRUE(
                WriteEpubPart(*epub, 0, int(epub->members.size()), wholeBook, path, problem));
        }
        const QString json = env.path(QStringLiteral("whole.json"));
        // An empty string means pandoc succeeded.
        ASSERT_EQ(test::WriteWithPandoc(pandoc(), wholeBook, json), QString());
        const std::optional<PandocBook> whole = ReadPandocJsonFile(json, &problem);
        ASSERT_TRUE(whole) << problem.toStdString();
        const Heard heard = read(path, kind);
        ASSERT_TRUE(heard.outcome.ok()) << heard.outcome.problem.toStdString();
        const PandocBook& book = *heard.outcome.book;

        // The parts come first, in order, the whole book last.
        EXPECT_EQ(heard.events.last(), QStringLiteral("finished"));
        EXPECT_EQ(heard.events.count(QStringLiteral("finished")), 1);
        // An EPUB of twelve chapter members must be split into at least three parts; a DOCX may
        // come as one.
        EXPECT_GE(heard.events.count(QStringLiteral("part")), kind == DocumentKind::Epub ? 3 : 1)
            << name;
        EXPECT_EQ(heard.joined, book.text) << name;
        // Joined parts, the final book and a single run over the whole document must all give the
        // same text.
        EXPECT_EQ(book.text, whole->text) << name;
        // A DOCX's notes are pandoc's; an EPUB's are marked on its pages.
        EXPECT_TRUE(book.text.contains(QLatin1String("Notes:\n\n34. Note 0 of chapter 12.")))
            << "notes are numbered through the book: " << name;
        ASSERT_EQ(book.chapters.size(), whole->chapters.size()) << name;
        ASSERT_EQ(heard.chapters.size(), book.chapters.size()) << name;
        // Twelve level-1 chapters and four level-2 sections.
        EXPECT_EQ(book.chapters.size(), 16) << name;
        for (int i = 0; i < book.chapters.size(); ++i) {
            for (const Chapter& chapter : {book.chapters[i], heard.chapters[i]}) {
                EXPECT_EQ(chapter.title, whole->chapters.at(i).title);
                EXPECT_EQ(chapter.level, whole->chapters.at(i).level);
                // Positions in the final book and those shifted from the parts must both match the
                // single run's positions.
                EXPECT_EQ(chapter.position, whole->chapters.at(i).position)
                    << chapter.title.toStdString();
            }
        }
        EXPECT_EQ(book.title, whole->title);
        EXPECT_EQ(book.title, QStringLiteral("The Long Voyage"));
        EXPECT_EQ(book.author, whole->author);
    }
}

TEST_F(PandocJobs, APartPandocCannotReadFailsTheBookAsADamagedDocument) {
    ORV_REQUIRE_TOOL(QFile::exists(pandoc()), "pandoc");
    const QString epub = env.path(QStringLiteral("voyage.epub"));
    const QString docx = env.path(QStringLiteral("voyage.docx"));
    writeBook(epub);
    writeBook(docx);
    // The second part is refused as pandoc refuses a document it cannot
    // take apart; the others are read.
    const QString real = QFileInfo(pandoc()).canonicalFilePath();
    // Removed first, so the script is written as a new file and what `real` names is left
    // untouched.
    QFile::remove(pandoc());
    QFile script(pandoc());
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Any call whose arguments mention "part-1." fails with exit status 64 and a message on
    // stderr; every other call is handed on to the real pandoc.
    script.write(
        "#!/bin/sh\ncase \"$*\" in *part-1.*) echo 'bad chapter' >&2; exit 64;; "
        "esac\nexec '" +
        QFile::encodeName(real) + "' \"$@\"\n");
    script.close();
    // The script must be executable by its owner, or no part could be read.
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    for (const auto& [path, kind, name] : {std::tuple{epub, DocumentKind::Epub, "an EPUB"},
                                           std::tuple{docx, DocumentKind::Docx, "a DOCX"}}) {
        const Heard heard = read(path, kind);
        EXPECT_FALSE(heard.outcome.ok());
        // The failure comes from a part, not from the job being stopped.
        EXPECT_FALSE(heard.outcome.stopped);
        // pandoc's stderr is carried into the message after "pandoc:".
        EXPECT_EQ(heard.outcome.problem,
                  QStringLiteral("the document %1 is damaged or is not %2 document Orvalen can "
                                 "read (pandoc: bad chapter)")
                      .arg(path, QLatin1String(name)));
        EXPECT_EQ(heard.events.last(), QStringLiteral("finished"));
    }
}

}  // namespace
}  // namespace orv
