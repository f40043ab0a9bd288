// SPDX-License-Identifier: GPL-3.0-or-later
// The wall time of a save whose engine takes real time for each character,
// with its pieces spoken one at a time and two at once; lame encodes them
// with two encoders either way.
//
//   bench_parallel_save [PIECES [MICROSECONDS_PER_CHARACTER]]
//
// PIECES (default 4) pieces of about 100000 characters; the engine gives 8
// samples a character (22050 a second), so the default 21 us a character
// synthesizes about 17 times as fast as the sound plays, as Festival does.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/TextSplitter.h"
#include "export/SaveSession.h"
#include "speech/Voice.h"
#include "support/FakeSpeech.h"
#include "support/Tools.h"

namespace {

class QuietHost : public orv::SaveAudioHost {
public:
    void setBusy(bool) override {}
    void progress(const orv::SaveProgress&) override {}
    void finished(const orv::SaveOutcome& told) override { outcome = told; }
    orv::SaveOutcome outcome;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pieces = argc > 1 ? std::atoi(argv[1]) : 4;
    const int perCharacter = argc > 2 ? std::atoi(argv[2]) : 21;
    if (pieces < 1 || perCharacter < 0) {
        std::fprintf(stderr, "usage: bench_parallel_save [PIECES [MICROSECONDS_PER_CHARACTER]]\n");
        return 2;
    }
    orv::test::TempPlatform temp;
    orv::test::LinkTools(temp.programFolder());
    temp.speech.samplesPerChar = 8;
    temp.speech.perCharacter = std::chrono::microseconds(perCharacter);

    const QString document = temp.path(QStringLiteral("book.txt"));
    {
        QFile file(document);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        const QByteArray sentence = "Page after page of a long book is read into files. ";
        const qint64 repeats = qint64(pieces) * orv::kPieceSize / sentence.size() - 1;
        for (qint64 i = 0; i < repeats; ++i) file.write(sentence);
    }
    std::printf("parallel save: %d pieces, %d us a character, 2 encoders\n", pieces, perCharacter);
    double first = 0;
    for (const int parallel : {1, 2}) {
        temp.speech.parallel = parallel;
        const QString out = temp.path(QStringLiteral("out%1").arg(parallel));
        QDir().mkpath(out);
        orv::Platform platform = temp.platform();
        orv::Voice lister(platform.speech, nullptr);
        orv::SaveSession session(platform, 2);
        QuietHost host;
        orv::SaveAudioRequest request;
        request.documentPath = document;
        request.outputFolder = out;
        QEventLoop loop;
        QObject::connect(&session, &orv::SaveSession::becameIdle, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        session.enqueue(&lister, request, host);
        loop.exec();
        const double seconds = clock.elapsed() / 1000.0;
        if (parallel == 1) first = seconds;
        std::printf(
            "  %d at once: %6.2f s wall (%.2fx), %lld characters, %d MP3 files, most syntheses at "
            "once %d%s\n",
            parallel, seconds, first / seconds, static_cast<long long>(host.outcome.characters),
            int(host.outcome.mp3Files.size()), temp.speech.mostAtOnce(),
            host.outcome.savedAll() ? "" : " (not everything was saved)");
    }
    return 0;
}
