// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "speech/SpeechEngine.h"

namespace orv {

// How long a Festival process may take, so a hung one never holds the
// caller.
struct FestivalLimits {
    int startMs = 30000;       // to start and load its voice
    int pieceMs = 20000;       // to speak a piece of text, plus
    int perCharacterMs = 250;  // this for each of its characters
};

// The speech engine on Festival, run as child processes: Festival has one
// Scheme interpreter per process, so each synthesis that runs at once has a
// process of its own, up to one per core. They are started when first
// needed, kept warm (starting one with its voice takes a fifth of a second)
// and ended with the engine; a process that crashes or hangs is replaced by
// the next synthesis. Sound comes at the voice's own rate (32000 for the
// HTS voices), sentence by sentence, with a Sentence mark at each and a
// Word mark at each word as written.
class FestivalEngine : public SpeechEngine {
public:
    // program: the festival program, a name found on PATH or a path;
    // voicesFolder: where its voices are installed, one folder for each
    // language holding a folder for each voice.
    explicit FestivalEngine(
        const QString& program = QStringLiteral("festival"),
        const QString& voicesFolder = QStringLiteral("/usr/share/festival/voices"),
        const FestivalLimits& limits = FestivalLimits());
    ~FestivalEngine() override;

    QVector<VoiceInfo> voices() override;
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;
    int sampleRate(const QString& voice) override;
    int parallelSyntheses(const QString& voice) override;

    // The speed for a rate of -10..10: a third of normal at -10, normal at
    // 0, three times normal at 10, the same factor each step.
    static double SpeedFactor(int rate);
    // The text as a Scheme string literal Festival reads back unchanged:
    // quotes and backslashes escaped, control characters as spaces. With
    // latin1, characters of ISO 8859-1 stay (the voices of other languages
    // read it); else, and for the rest, accents are dropped and punctuation
    // made plain ASCII, and what is left over becomes a space.
    static QByteArray SchemeString(const QString& text, bool latin1);

    class Pool;

private:
    std::unique_ptr<Pool> pool_;
};

}  // namespace orv
