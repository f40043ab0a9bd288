// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/FliteEngine.h"

#include <flite/flite.h>
#include <QCoreApplication>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "core/Failure.h"
#include "core/TextSplitter.h"
#include "speech/PlainText.h"

// The voices' libraries register one voice each; the build defines the
// ones it found.
extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_kal(const char* voxdir);
}

namespace orv {

namespace {

struct VoiceLibrary {
    const char* name;
    cst_voice* (*load)(const char* voxdir);
};

constexpr VoiceLibrary kLibraries[] = {
#ifdef ORVALEN_FLITE_SLT
    {"slt", register_cmu_us_slt},
#endif
#ifdef ORVALEN_FLITE_RMS
    {"rms", register_cmu_us_rms},
#endif
#ifdef ORVALEN_FLITE_AWB
    {"awb", register_cmu_us_awb},
#endif
#ifdef ORVALEN_FLITE_KAL16
    {"kal16", register_cmu_us_kal16},
#endif
#ifdef ORVALEN_FLITE_KAL
    {"kal", register_cmu_us_kal},
#endif
    {nullptr, nullptr},
};

struct LoadedVoice {
    QString name;
    cst_voice* voice = nullptr;
    int rate = 0;
    // The characters Flite strips from the ends of a word.
    QByteArray prepunctuation;
    QByteArray postpunctuation;
};

int LearnRate(cst_voice* voice) {
    const int rate = flite_get_param_int(voice->features, "sample_rate", 0);
    if (rate > 0) return rate;
    cst_wave* wave = flite_text_to_wave("a", voice);
    const int heard = wave ? wave->sample_rate : 0;
    delete_wave(wave);
    return heard;
}

// The voices are loaded once a run; after that Flite only reads them, so
// syntheses on several threads share them.
const std::vector<LoadedVoice>& Loaded() {
    static const std::vector<LoadedVoice> loaded = [] {
        std::vector<LoadedVoice> voices;
        flite_init();
        for (const VoiceLibrary& library : kLibraries) {
            if (!library.load) continue;
            cst_voice* voice = library.load(nullptr);
            if (!voice) continue;
            LoadedVoice entry;
            entry.name = QLatin1String(library.name);
            entry.voice = voice;
            entry.rate = LearnRate(voice);
            if (entry.rate <= 0) continue;
            entry.prepunctuation = flite_get_param_string(voice->features, "text_prepunctuation",
                                                          cst_ts_default_prepunctuationsymbols);
            entry.postpunctuation = flite_get_param_string(voice->features, "text_postpunctuation",
                                                           cst_ts_default_postpunctuationsymbols);
            voices.push_back(entry);
        }
        return voices;
    }();
    return loaded;
}

// The voice by its identifier ("flite:slt") or name; the first for none.
const LoadedVoice* Find(const QString& voice) {
    const std::vector<LoadedVoice>& loaded = Loaded();
    if (loaded.empty()) return nullptr;
    if (voice.isEmpty()) return &loaded.front();
    QString name = voice;
    const QLatin1String prefix(engines::kFlitePrefix);
    if (name.startsWith(prefix)) name = name.mid(prefix.size());
    for (const LoadedVoice& entry : loaded) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const LoadedVoice& Require(const QString& voice) {
    const LoadedVoice* found = Find(voice);
    if (!found)
        throw Failure(
            QCoreApplication::translate("Orvalen", "The voice \"%1\" is not installed").arg(voice));
    return *found;
}

// A word as Flite is given it, and where it stands in the text.
struct Token {
    QByteArray name;
    QByteArray prepunctuation;
    QByteArray punctuation;
    QByteArray whitespace;
    int position = 0;
    int length = 0;
};

// Flite reads ASCII and letters; a word is cut into pieces of at most this
// many code units, so one endless word cannot hold up the sound for long.
constexpr int kLongestWord = 40;
// Flite makes an utterance's whole sound before it hands over the first of
// it: a long sentence is spoken in parts of at most so many words and
// characters, each heard soon after the one before.
constexpr size_t kMostWords = 40;
constexpr int kMostCharacters = 200;
// A part may end earlier, after a comma or the like, for a natural pause.
constexpr size_t kFewestWords = 24;

char32_t CodePointAt(const QString& text, int i, int* size) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *size = 1;
    return c.unicode();
}

// Flite's lexicon and letter rules know no punctuation or symbols outside
// ASCII ("—", "“", "😀"): they part words and are not read.
bool Parts(char32_t c) {
    if (c < 0x80) return QChar::isSpace(c);
    return !QChar::isLetterOrNumber(c) && !QChar::isMark(c);
}

// A dash or an ellipsis between words is a pause.
bool Pauses(char32_t c) {
    return c == 0x2026 || QChar::category(c) == QChar::Punctuation_Dash;
}

bool In(const QByteArray& set, QChar c) {
    return c.unicode() < 0x80 && c.unicode() != 0 && set.contains(static_cast<char>(c.unicode()));
}

bool EndsInPunctuation(const QByteArray& text) {
    return !text.isEmpty() && std::strchr(",.;:!?", text.back()) != nullptr;
}

std::vector<Token> Tokens(const QString& text, TextSpan span, const LoadedVoice& voice) {
    std::vector<Token> tokens;
    int i = span.start;
    while (i < span.end) {
        int size = 1;
        const char32_t c = CodePointAt(text, i, &size);
        if (Parts(c)) {
            if (Pauses(c) && !tokens.empty() && !EndsInPunctuation(tokens.back().punctuation)) {
                tokens.back().punctuation += ',';
            }
            i += size;
            continue;
        }
        const int start = i;
        while (i < span.end) {
            const char32_t d = CodePointAt(text, i, &size);
            if (Parts(d)) break;
            i += size;
        }
        int from = start;
        int to = i;
        while (from < to && In(voice.prepunctuation, text.at(from))) ++from;
        while (to > from && In(voice.postpunctuation, text.at(to - 1))) --to;
        const QByteArray before = text.mid(start, from - start).toLatin1();
        const QByteArray after = text.mid(to, i - to).toLatin1();
        if (from == to) {
            // Punctuation alone: it shapes the word before it.
            if (!tokens.empty()) tokens.back().punctuation += before + after;
            continue;
        }
        for (int piece = from; piece < to;) {
            int end = std::min(piece + kLongestWord, to);
            if (end < to && text.at(end).isLowSurrogate()) --end;
            Token token;
            token.position = piece;
            token.length = end - piece;
            token.name = text.mid(piece, end - piece).toUtf8();
            token.whitespace = piece == from ? QByteArray(" ") : QByteArray();
            if (piece == from) token.prepunctuation = before;
            if (end == to) token.punctuation = after;
            tokens.push_back(token);
            piece = end;
        }
    }
    return tokens;
}

// Where the part of a sentence that starts with tokens[first] ends.
size_t PartEnd(const std::vector<Token>& tokens, size_t first) {
    size_t last = first;
    int characters = 0;
    while (last < tokens.size()) {
        characters += tokens[last].length;
        ++last;
        const size_t words = last - first;
        if (words >= kMostWords || characters >= kMostCharacters) break;
        if (words >= kFewestWords && EndsInPunctuation(tokens[last - 1].punctuation)) break;
    }
    return last;
}

// One synthesis: where it stands in the text's sound, and the sinks.
struct Synthesis {
    const SpeechEngine::PcmSink* sink = nullptr;
    const SpeechEngine::MarkSink* marks = nullptr;  // null: nobody asked
    int volume = 100;
    qint64 sent = 0;            // samples of the text handed to the sink
    qint64 utteranceStart = 0;  // the first sample of the utterance being spoken
    const std::vector<Token>* tokens = nullptr;
    // The words of the utterance with the samples where they are heard,
    // found once its durations are known, at its first sound.
    std::vector<SpeechMark> words;
    size_t nextWord = 0;
    bool wordsFound = false;
    std::vector<qint16> scaled;
    bool stopped = false;
    std::exception_ptr failure;  // thrown by a sink, rethrown after synthesis
};

constexpr char kTokenFeature[] = "orvalen_token";

// Each word starts where the segment before its first segment ends.
void FindWords(Synthesis& synthesis, const cst_utterance* utterance, int rate) {
    synthesis.wordsFound = true;
    if (!utterance || !synthesis.tokens) return;
    qint64 last = synthesis.utteranceStart;
    for (const cst_item* token = relation_head(utt_relation(utterance, "Token")); token;
         token = item_next(token)) {
        if (!item_feat_present(token, kTokenFeature)) continue;
        const int index = item_feat_int(token, kTokenFeature);
        if (index < 0 || index >= static_cast<int>(synthesis.tokens->size())) continue;
        const cst_item* word = item_daughter(token);
        if (!word || !path_to_item(word, "R:SylStructure.daughter1.daughter1")) continue;
        double seconds = 0;
        if (path_to_item(word, "R:SylStructure.daughter1.daughter1.R:Segment.p")) {
            seconds =
                flite_ffeature_float(word, "R:SylStructure.daughter1.daughter1.R:Segment.p.end");
        }
        const qint64 sample = std::max(
            last, synthesis.utteranceStart + static_cast<qint64>(std::llround(seconds * rate)));
        last = sample;
        const Token& source = (*synthesis.tokens)[static_cast<size_t>(index)];
        SpeechMark mark;
        mark.kind = SpeechMark::Kind::Word;
        mark.position = source.position;
        mark.length = source.length;
        mark.sample = sample;
        synthesis.words.push_back(mark);
    }
}

// Tells the words heard before sample `end` of the text's sound, or with
// `everything` all that are left, none of them later than `end`.
void TellWords(Synthesis& synthesis, qint64 end, bool everything) {
    while (synthesis.nextWord < synthesis.words.size()) {
        SpeechMark mark = synthesis.words[synthesis.nextWord];
        if (!everything && mark.sample >= end) break;
        mark.sample = std::min(mark.sample, end);
        ++synthesis.nextWord;
        (*synthesis.marks)(mark);
    }
}

int Stream(const cst_wave* wave, int start, int size, int last, cst_audio_streaming_info* info) {
    auto* synthesis = static_cast<Synthesis*>(info ? info->userdata : nullptr);
    if (!synthesis || synthesis->stopped) return CST_AUDIO_STREAM_STOP;
    // Nothing may be thrown through Flite's C code.
    try {
        if (synthesis->marks) {
            if (!synthesis->wordsFound) FindWords(*synthesis, info->utt, wave->sample_rate);
            TellWords(*synthesis, synthesis->sent + size, false);
        }
        if (size > 0) {
            const qint16* samples = wave->samples + start;
            if (synthesis->volume < 100) {
                synthesis->scaled.assign(samples, samples + size);
                for (qint16& sample : synthesis->scaled) {
                    sample = static_cast<qint16>(sample * synthesis->volume / 100);
                }
                samples = synthesis->scaled.data();
            }
            synthesis->sent += size;
            if (!(*synthesis->sink)(samples, size)) synthesis->stopped = true;
        }
        if (last && synthesis->marks && !synthesis->stopped) {
            TellWords(*synthesis, synthesis->sent, true);
        }
    } catch (...) {
        synthesis->failure = std::current_exception();
        synthesis->stopped = true;
    }
    return synthesis->stopped ? CST_AUDIO_STREAM_STOP : CST_AUDIO_STREAM_CONT;
}

// Speaks tokens [first, last) as one utterance.
void Speak(const LoadedVoice& voice, const std::vector<Token>& tokens, size_t first, size_t last,
           double stretch, Synthesis& synthesis) {
    cst_utterance* utterance = new_utterance();
    cst_relation* relation = utt_relation_create(utterance, "Token");
    for (size_t i = first; i < last; ++i) {
        const Token& token = tokens[i];
        cst_item* item = relation_append(relation, nullptr);
        item_set_string(item, "name", token.name.constData());
        item_set_string(item, "whitespace", token.whitespace.constData());
        item_set_string(item, "prepunctuation", token.prepunctuation.constData());
        item_set_string(item, "punc", token.punctuation.constData());
        item_set_int(item, kTokenFeature, static_cast<int>(i));
    }
    // The rate and the stream belong to this utterance; the voice, which
    // other syntheses share, stays as it was loaded.
    flite_feat_set_float(utterance->features, "duration_stretch", static_cast<float>(stretch));
    cst_audio_streaming_info* info = new_audio_streaming_info();
    info->asc = Stream;
    info->userdata = &synthesis;
    flite_feat_set(utterance->features, "streaming_info", audio_streaming_info_val(info));

    synthesis.tokens = &tokens;
    synthesis.words.clear();
    synthesis.nextWord = 0;
    synthesis.wordsFound = false;
    synthesis.utteranceStart = synthesis.sent;
    utterance = flite_do_synth(utterance, voice.voice, utt_synth_tokens);
    if (utterance) delete_utterance(utterance);
    if (synthesis.failure) std::rethrow_exception(synthesis.failure);
    if (!utterance && !synthesis.stopped) {
        throw Failure(QCoreApplication::translate(
            "Orvalen", "The speech engine Flite could not speak the text"));
    }
    // Words that were found past the end of the sound are heard at its end.
    if (synthesis.marks && !synthesis.stopped) TellWords(synthesis, synthesis.sent, true);
}

}  // namespace

FliteEngine::FliteEngine() = default;

QVector<VoiceInfo> FliteEngine::voices() {
    QVector<VoiceInfo> result;
    for (const LoadedVoice& entry : Loaded()) {
        VoiceInfo info;
        info.identifier = QLatin1String(engines::kFlitePrefix) + entry.name;
        info.name = entry.name;
        info.languages = {QStringLiteral("en-us"), QStringLiteral("en")};
        info.engine = QLatin1String(engines::kFlite);
        info.canSave = true;
        result.append(info);
    }
    return result;
}

int FliteEngine::sampleRate(const QString& voice) {
    const LoadedVoice* found = Find(voice);
    return found ? found->rate : kSampleRate;
}

int FliteEngine::parallelSyntheses(const QString& voice) {
    (void)voice;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

double FliteEngine::DurationStretch(int rate) {
    return std::pow(kFastest, -std::clamp(rate, -10, 10) / 10.0);
}

void FliteEngine::synthesize(const QString& text, const SynthesisParams& params,
                             const PcmSink& sink, const MarkSink& marks) {
    const LoadedVoice& voice = Require(params.voice);
    // Plain text, never markup; the positions stay those of the text.
    const QString plain = PlainText(text);
    const double stretch = DurationStretch(params.rate);
    Synthesis synthesis;
    synthesis.sink = &sink;
    synthesis.marks = marks ? &marks : nullptr;
    synthesis.volume = std::clamp(params.volume, 0, 100);

    const Sentences sentences(plain);
    for (int start = plain.isEmpty() ? -1 : sentences.around(0).start; start >= 0;
         start = sentences.next(start)) {
        const TextSpan span = sentences.around(start);
        const std::vector<Token> tokens = Tokens(plain, span, voice);
        if (tokens.empty()) continue;
        if (marks) {
            SpeechMark mark;
            mark.kind = SpeechMark::Kind::Sentence;
            mark.position = span.start;
            mark.sample = synthesis.sent;
            marks(mark);
        }
        for (size_t first = 0; first < tokens.size();) {
            const size_t last = PartEnd(tokens, first);
            Speak(voice, tokens, first, last, stretch, synthesis);
            if (synthesis.stopped) return;
            first = last;
        }
    }
}

}  // namespace orv
