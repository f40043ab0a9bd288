// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A save with the real tools in a temporary program folder, a fake voice
// and a host that records what the save tells it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "export/SaveAudio.h"
#include "export/SaveSession.h"
#include "speech/Voice.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

class RecordingHost : public SaveAudioHost {
public:
    void setBusy(bool busy) override { busyCalls.append(busy); }
    void progress(const SaveProgress& progress) override {
        summaries.append(SaveProgressSummary(progress));
        done.append(progress.done);
        if (seen) seen(progress);
    }
    void finished(const SaveOutcome& outcome) override { outcomes.append(outcome); }

    QList<bool> busyCalls;
    QStringList summaries;
    QList<double> done;
    QList<SaveOutcome> outcomes;
    std::function<void(const SaveProgress&)> seen;
};

// A job's failed statements shown as the window shows them.
inline std::function<void(const StepFailure&)> ShowBoxes(Dialogs& dialogs) {
    return [&dialogs](const StepFailure& failure) { ReportError(dialogs, failure); };
}

class SaveAudioTest : public ::testing::Test {
protected:
    SaveAudioTest() {
        QDir().mkpath(out);
        QDir().mkpath(tmp);
        test::LinkTools(temp.programFolder());
        temp.speech.samplesPerChar = 8;
    }

    SaveOutcome save(const QString& document, SaveAudioRequest request = {},
                     SpeechEngine* engine = nullptr, int encoders = 0) {
        Platform platform = temp.platform();
        platform.toolTimeScale = toolTimeScale;
        if (engine) platform.speech = engine;
        request.documentPath = document;
        if (request.outputFolder.isEmpty()) request.outputFolder = out + QLatin1Char('/');
        Voice lister(platform.speech, nullptr);
        SaveSession session(platform, encoders == 0 ? EncoderCount() : encoders);
        QObject::connect(&session, &SaveSession::stepFailed, [&](const StepFailure& f) {
            stepsFailed.append(f);
            endsBeforeFailures.append(int(host.outcomes.size()));
            ReportError(temp.dialogs, f);
            if (box) box();
        });
        session.enqueue(&lister, request, host);
        if (whileSaving) whileSaving(session);
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.idle(); }, 300000));
        return session.outcomes().value(0);
    }
    QString pdf(const QString& name, const QStringList& pages) {
        const QString path = temp.path(name);
        test::WriteTextPdf(path, pages);
        return path;
    }
    // A stand-in encoder: a shell script given lame's arguments.
    void encoder(const QByteArray& script) { fakeTool("lame", script); }
    // A stand-in for a tool of the program folder: a shell script.
    void fakeTool(const char* name, const QByteArray& script) {
        const QString path = temp.programFolder() + QLatin1Char('/') + QLatin1String(name);
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    QStringList leftInTemp() const {
        return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    test::TempPlatform temp;
    const QString out = temp.path(QStringLiteral("out put \"quoted\""));
    const QString tmp = temp.path(QStringLiteral("tmp"));
    test::ScopedEnv tempVariable{"TEMP", QFile::encodeName(tmp)};
    RecordingHost host;
    double toolTimeScale = 1.0;
    QList<StepFailure> stepsFailed;  // what the session handed up
    QList<int> endsBeforeFailures;   // documents the host heard end before each of them
    std::function<void()> box;       // what a failure's box does while it is shown
    // Runs once the save was queued, with the event loop at the test's call.
    std::function<void(SaveSession&)> whileSaving;
};

class SaveLeavesOthersAlone : public SaveAudioTest {
protected:
    void write(const QString& name, const QByteArray& content) {
        QFile file(out + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& name) const {
        QFile file(out + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList everythingInOut() const {
        return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                   QDir::Name);
    }
};

// A book with an outline: a preface, a first chapter with a section, and a
// second chapter whose title cannot stand in a file name as it is.
class SaveByChapter : public SaveLeavesOthersAlone {
protected:
    SaveByChapter() { test::LinkTool(temp.programFolder(), QStringLiteral("pdfinfo")); }
    QString book() {
        const QString plain =
            pdf(QStringLiteral("plain.pdf"),
                {QStringLiteral("Preface words before any chapter."),
                 QStringLiteral("Chapter One\nThe first chapter starts here with a few words."),
                 QStringLiteral("Section A\nInside the section there are more words to hear."),
                 QStringLiteral("Two: Ends?\nThe second chapter is short. Goodbye.")});
        const QString outlined = temp.path(QStringLiteral("my book.pdf"));
        const bool written = test::WriteOutlinedPdf(plain, outlined,
                                                    {{1, 2, QStringLiteral("Chapter One")},
                                                     {2, 3, QStringLiteral("Section A")},
                                                     {1, 4, QStringLiteral("Two: Ends?")}},
                                                    QStringLiteral("A Book \u00E9"));
        return written ? outlined : QString();
    }
};

}  // namespace
}  // namespace orv
