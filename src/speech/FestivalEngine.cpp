// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/FestivalEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/Failure.h"
#include "core/TextSplitter.h"
#include "speech/FestivalProcess.h"
#include "speech/Voice.h"

namespace orv {

namespace {

using Clock = FestivalProcess::Clock;

// Festival's Scheme heap, in cells. Its default (ten million) takes a third
// of a gigabyte in each process before it speaks; two million take a tenth
// of that and speak a piece of kPieceLength as fast. A heap too small for a
// piece crashes Festival, so pieces are kept short.
constexpr char kHeapCells[] = "2000000";
// The longest piece of a sentence one request speaks. Festival's time and
// memory grow faster than the text: a piece of 200 characters that reads as
// many words (digits, a long number) takes a few seconds and 170 MB, one of
// 400 such characters over a minute, or more heap than two million cells.
constexpr int kPieceLength = 200;
constexpr int kChunkSamples = 8192;
// Lines the process may write before it answers, beyond which it is taken
// to talk nonsense.
constexpr int kMostStrayLines = 100;

// Defined in each process once it starts. Each request is answered with one
// line: ORV-WAVE before the sound as a RIFF file, ORV-FAILED when Festival
// reported an error (the process goes on working). Before ORV-WAVE, a line
// for each word tells when it starts, whether it is the first word of its
// token (the text as written: "123" is read as three words) and the token. The text reaches
// Festival as a string literal, which evaluates to itself: eval only puts
// the utterance together, as SayText does.
constexpr char kPrelude[] = R"scheme(
(defvar hts_engine_params nil)
(defvar orv.hts nil)
(define (orv.answer word) (format t "%s\n" word) (fflush nil))
(define (orv.words utt)
  (mapcar
    (lambda (w)
      (let ((in_token (item.relation w 'Token)))
        (if in_token
            (format t "ORV-WORD %f %d %s\n" (item.feat w "word_start")
                    (if (item.prev in_token) 0 1) (item.name (item.parent in_token))))))
    (utt.relation.items utt 'Word)))
(define (orv.say text speed)
  (unwind-protect
    (let ((utt nil))
      (if (eq? (Parameter.get 'Synth_Method) 'HTS)
          (set! hts_engine_params (append orv.hts (list (list "-r" speed))))
          (Parameter.set 'Duration_Stretch (/ 1.0 speed)))
      (set! utt (utt.synth (eval (list 'Utterance 'Text text))))
      (unwind-protect (orv.words utt) nil)
      (orv.answer "ORV-WAVE")
      (utt.save.wave utt "-" 'riff)
      (fflush nil))
    (orv.answer "ORV-FAILED")))
(orv.answer "ORV-READY")
)scheme";

struct FestivalVoice {
    VoiceInfo info;
    QString name;         // as Festival knows it: voice_NAME selects it
    bool latin1 = false;  // the voice reads ISO 8859-1 (not English)
};

// Festival's language names and ours. A voice says its language and dialect
// in its proclaim_voice.
QStringList LanguageTags(const QString& language, const QString& dialect) {
    if (language == u"english") {
        if (dialect == u"american") return {QStringLiteral("en-us"), QStringLiteral("en")};
        if (dialect == u"scottish") {
            return {QStringLiteral("en-gb-scotland"), QStringLiteral("en-gb"),
                    QStringLiteral("en")};
        }
        return {QStringLiteral("en-gb"), QStringLiteral("en")};
    }
    static const QHash<QString, QString> tags = {
        {QStringLiteral("spanish"), QStringLiteral("es")},
        {QStringLiteral("czech"), QStringLiteral("cs")},
        {QStringLiteral("finnish"), QStringLiteral("fi")},
        {QStringLiteral("italian"), QStringLiteral("it")},
        {QStringLiteral("russian"), QStringLiteral("ru")},
        {QStringLiteral("welsh"), QStringLiteral("cy")},
        {QStringLiteral("polish"), QStringLiteral("pl")},
        {QStringLiteral("german"), QStringLiteral("de")},
        {QStringLiteral("french"), QStringLiteral("fr")},
        {QStringLiteral("hindi"), QStringLiteral("hi")},
        {QStringLiteral("marathi"), QStringLiteral("mr")},
        {QStringLiteral("telugu"), QStringLiteral("te")},
    };
    const QString tag = tags.value(language);
    return tag.isEmpty() ? QStringList{} : QStringList{tag};
}

// The voices installed under folder/LANGUAGE/NAME, as Festival finds them:
// each with its festvox/NAME.scm, which says the voice's language.
std::vector<FestivalVoice> FindVoices(const QString& folder) {
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QRegularExpression language(QStringLiteral("\\(\\s*language\\s+([A-Za-z_]+)"));
    static const QRegularExpression dialect(QStringLiteral("\\(\\s*dialect\\s+([A-Za-z_]+)"));
    std::vector<FestivalVoice> found;
    const QDir root(folder);
    const QDir::Filters dirs = QDir::Dirs | QDir::NoDotAndDotDot;
    for (const QString& group : root.entryList(dirs, QDir::Name)) {
        const QDir groupDir(root.filePath(group));
        for (const QString& name : groupDir.entryList(dirs, QDir::Name)) {
            // The name goes into Scheme as a symbol: only plain ones.
            if (!safeName.match(name).hasMatch()) continue;
            QFile definition(groupDir.filePath(name + QStringLiteral("/festvox/") + name +
                                               QStringLiteral(".scm")));
            if (!definition.open(QIODevice::ReadOnly)) continue;
            const QString scheme = QString::fromLatin1(definition.read(1 << 20));
            const QString proclaimed = scheme.mid(scheme.lastIndexOf(u"proclaim_voice"));
            QString lang = language.match(proclaimed).captured(1).toLower();
            const QString dia = dialect.match(proclaimed).captured(1).toLower();
            // Without a proclamation, the folder says it.
            if (lang.isEmpty()) lang = group == u"us" ? QStringLiteral("english") : group;
            FestivalVoice voice;
            voice.name = name;
            voice.latin1 = lang != u"english";
            voice.info.identifier = QLatin1String(engines::kFestivalPrefix) + name;
            voice.info.name = name;
            voice.info.engine = QLatin1String(engines::kFestival);
            voice.info.languages = LanguageTags(
                lang, dia.isEmpty() && group == u"us" ? QStringLiteral("american") : dia);
            voice.info.canSave = true;
            found.push_back(voice);
        }
    }
    return found;
}

QString FindProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Runs work on a thread that lives as long as the engine. Festival's
// processes are started there: a child is killed when the thread that
// started it ends (which is how it dies with the program), and the threads
// that ask for speech come and go.
class Launcher {
public:
    Launcher() : thread_([this] { run(); }) {}
    ~Launcher() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void call(const std::function<void()>& work) {
        std::unique_lock<std::mutex> lock(mutex_);
        const unsigned long ticket = ++asked_;
        work_.push_back(work);
        wake_.notify_all();
        wake_.wait(lock, [&] { return finished_ >= ticket; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return done_ || !work_.empty(); });
            if (work_.empty()) return;
            const std::function<void()> work = work_.front();
            work_.erase(work_.begin());
            lock.unlock();
            work();
            lock.lock();
            ++finished_;
            wake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::function<void()>> work_;
    unsigned long asked_ = 0;
    unsigned long finished_ = 0;
    bool done_ = false;
    std::thread thread_;
};

struct Worker {
    FestivalProcess process;
    bool started = false;
    QString voice;  // the voice loaded, "" for none
};

struct WaveFormat {
    int sampleRate = 0;
    qint64 dataBytes = 0;
};

quint32 Le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 Le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

// Tells a Word mark at the first word of each token that is found in the
// piece where the last one ended. A token that is not (its accents were
// dropped on the way to Festival) tells none.
void TellWords(const std::vector<QByteArray>& words, const QString& piece, bool latin1,
               int pieceStart, qint64 base, int rate, qint64 pieceSamples,
               const SpeechEngine::MarkSink& marks) {
    constexpr int kReach = 64;
    int cursor = 0;
    QByteArray last;
    for (const QByteArray& line : words) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3) continue;
        const QByteArray written = line.mid(fields[0].size() + fields[1].size() + 2);
        // A token's later words; the first may follow its quotes, which
        // Festival keeps before it.
        const bool same = fields[1] != "1" && written == last;
        last = written;
        if (same) continue;
        const QString token = latin1 ? QString::fromLatin1(written) : QString::fromUtf8(written);
        bool ok = false;
        const double start = fields[0].toDouble(&ok);
        if (!ok || token.isEmpty()) continue;
        const qsizetype at = piece.indexOf(token, cursor);
        if (at < 0 || at > cursor + kReach) continue;
        SpeechMark mark;
        mark.kind = SpeechMark::Kind::Word;
        mark.position = pieceStart + static_cast<int>(at);
        mark.length = static_cast<int>(token.size());
        mark.sample = base + std::clamp<qint64>(std::llround(start * rate), 0, pieceSamples);
        marks(mark);
        cursor = static_cast<int>(at + token.size());
    }
}

}  // namespace

class FestivalEngine::Pool {
public:
    Pool(const QString& program, const QString& voicesFolder, const FestivalLimits& limits)
        : program_(FindProgram(program)),
          given_(program),
          voicesFolder_(voicesFolder),
          limits_(limits),
          most_(std::max(1, QThread::idealThreadCount())) {}

    ~Pool() {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.clear();
    }

    int most() const { return most_; }

    const std::vector<FestivalVoice>& voices() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!voices_) {
            voices_ = program_.isEmpty() ? std::vector<FestivalVoice>{} : FindVoices(voicesFolder_);
        }
        return *voices_;
    }

    // The installed voice an identifier names ("festival:NAME" or NAME; ""
    // for the first); throws Failure for none.
    FestivalVoice voice(const QString& identifier) {
        if (program_.isEmpty()) {
            throw Failure(QCoreApplication::translate(
                              "Orvalen", "Festival is not installed (there is no program \"%1\")")
                              .arg(given_));
        }
        const std::vector<FestivalVoice>& all = voices();
        if (all.empty())
            throw Failure(
                QCoreApplication::translate("Orvalen", "No voice of Festival is installed"));
        if (identifier.isEmpty()) return all.front();
        for (const FestivalVoice& voice : all) {
            if (voice.info.identifier == identifier || voice.name == identifier) return voice;
        }
        throw Failure(QCoreApplication::translate("Orvalen", "The voice \"%1\" is not installed")
                          .arg(identifier));
    }

    std::optional<int> knownRate(const QString& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = rates_.constFind(name);
        return it == rates_.constEnd() ? std::nullopt : std::optional<int>(*it);
    }
    void noteRate(const QString& name, int rate) {
        std::lock_guard<std::mutex> lock(mutex_);
        rates_.insert(name, rate);
    }

    // A process for one caller, waiting while every allowed one is busy;
    // one with the voice loaded is preferred. Callers are served in the
    // order they asked, so a reading that starts while a save keeps every
    // process busy waits for one piece of the save, not for the whole save.
    std::unique_ptr<Worker> take(const QString& voice) {
        std::unique_lock<std::mutex> lock(mutex_);
        const unsigned long ticket = nextTicket_++;
        freed_.wait(lock, [&] { return serving_ == ticket && (!idle_.empty() || count_ < most_); });
        ++serving_;
        freed_.notify_all();
        if (idle_.empty()) {
            ++count_;
            return std::make_unique<Worker>();
        }
        auto it = std::find_if(idle_.begin(), idle_.end(),
                               [&](const std::unique_ptr<Worker>& w) { return w->voice == voice; });
        if (it == idle_.end()) it = idle_.begin();
        std::unique_ptr<Worker> worker = std::move(*it);
        idle_.erase(it);
        // One that died while idle is simply replaced.
        if (!worker->process.alive()) worker = std::make_unique<Worker>();
        return worker;
    }
    void give(std::unique_ptr<Worker> worker) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            idle_.push_back(std::move(worker));
        }
        freed_.notify_all();
    }
    void discard(std::unique_ptr<Worker> worker) {
        worker.reset();  // ends the process
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --count_;
        }
        freed_.notify_all();
    }

    // Starts the worker's process when it has none and loads the voice.
    void prepare(Worker& worker, const FestivalVoice& voice) {
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(limits_.startMs);
        if (!worker.started) {
            QString problem;
            launcher_.call([&] {
                problem = worker.process.start(program_,
                                               {QStringLiteral("--pipe"), QStringLiteral("--heap"),
                                                QLatin1String(kHeapCells)});
            });
            if (!problem.isEmpty()) {
                throw Failure(
                    QCoreApplication::translate("Orvalen", "Festival could not be started (%1)")
                        .arg(problem));
            }
            worker.started = true;
            worker.voice.clear();
            if (!worker.process.send(kPrelude) || awaitAnswer(worker, deadline) != "ORV-READY") {
                throw Failure(
                    QCoreApplication::translate("Orvalen", "Festival could not be started: it %1")
                        .arg(worker.process.problem()));
            }
        }
        if (worker.voice != voice.name) {
            worker.voice.clear();
            const QByteArray select =
                "(unwind-protect (begin (voice_" + voice.name.toLatin1() +
                ") (set! orv.hts hts_engine_params) (orv.answer \"ORV-VOICE\")) "
                "(orv.answer \"ORV-FAILED\"))\n";
            if (!worker.process.send(select)) processFailure(worker);
            const QByteArray answer = awaitAnswer(worker, deadline);
            if (answer == "ORV-FAILED") {
                const QString said = worker.process.lastErrorLine();
                throw Failure(
                    QCoreApplication::translate("Orvalen",
                                                "Festival could not load the voice \"%1\"%2")
                        .arg(voice.name, said.isEmpty() ? QString() : QStringLiteral(": ") + said));
            }
            if (answer != "ORV-VOICE") processFailure(worker);
            worker.voice = voice.name;
        }
    }

    // The next answer line, past stray lines and the words' lines (kept in
    // words when given); "" when there is none (the process's problem says
    // why), "?" for nonsense.
    QByteArray awaitAnswer(Worker& worker, Clock::time_point deadline,
                           std::vector<QByteArray>* words = nullptr) {
        QByteArray line;
        for (int stray = 0; stray <= kMostStrayLines;) {
            if (!worker.process.readLine(&line, deadline)) return {};
            if (line.startsWith("ORV-WORD ")) {
                if (words) words->push_back(line.mid(9));
            } else if (line.startsWith("ORV-")) {
                return line.trimmed();
            } else {
                ++stray;
            }
        }
        return QByteArrayLiteral("?");
    }

    [[noreturn]] void processFailure(Worker& worker) {
        const QString problem = worker.process.problem();
        throw Failure(QCoreApplication::translate("Orvalen", "Festival %1")
                          .arg(problem.isEmpty()
                                   ? QCoreApplication::translate(
                                         "Orvalen", "answered something that makes no sense")
                                   : problem));
    }

    // Reads the RIFF header of the sound that follows ORV-WAVE.
    WaveFormat readHeader(Worker& worker) {
        const auto deadline = [&] {
            return Clock::now() + std::chrono::milliseconds(limits_.pieceMs);
        };
        char riff[12];
        if (!worker.process.readExact(riff, sizeof riff, deadline())) processFailure(worker);
        if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) nonsense();
        WaveFormat format;
        bool pcm16 = false;
        for (int chunk = 0; chunk < 16; ++chunk) {
            char head[8];
            if (!worker.process.readExact(head, sizeof head, deadline())) processFailure(worker);
            const quint32 size = Le32(head + 4);
            if (std::memcmp(head, "data", 4) == 0) {
                if (!pcm16 || size % 2 != 0) nonsense();
                format.dataBytes = size;
                return format;
            }
            if (size > (1u << 16)) nonsense();
            QByteArray body(static_cast<qsizetype>(size + size % 2), '\0');
            if (!worker.process.readExact(body.data(), body.size(), deadline()))
                processFailure(worker);
            if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
                const char* f = body.constData();
                format.sampleRate = static_cast<int>(Le32(f + 4));
                pcm16 = Le16(f) == 1 && Le16(f + 2) == 1 && Le16(f + 14) == 16 &&
                        format.sampleRate >= 4000 && format.sampleRate <= 192000;
            }
        }
        nonsense();
    }

    [[noreturn]] static void nonsense() {
        throw Failure(QCoreApplication::translate(
            "Orvalen", "Festival answered something that makes no sense"));
    }

    // Speaks one piece; returns false when the sink stopped it. Leaves the
    // process ready for the next request (or throws).
    bool speak(Worker& worker, const FestivalVoice& voice, const QString& piece, double speed,
               int volume, const PcmSink& sink, qint64* samples, const MarkSink& marks = {},
               int pieceStart = 0) {
        const QByteArray request = "(orv.say " + SchemeString(piece, voice.latin1) + " " +
                                   QByteArray::number(speed, 'f', 4) + ")\n";
        const qint64 limitMs = limits_.pieceMs + qint64(limits_.perCharacterMs) * piece.size();
        if (!worker.process.send(request)) processFailure(worker);
        std::vector<QByteArray> words;
        const QByteArray answer =
            awaitAnswer(worker, Clock::now() + std::chrono::milliseconds(limitMs), &words);
        if (answer == "ORV-FAILED") {
            const QString said = worker.process.lastErrorLine();
            throw Failure(
                QCoreApplication::translate("Orvalen", "Festival could not speak the text%1")
                    .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
        }
        if (answer != "ORV-WAVE") processFailure(worker);
        const WaveFormat format = readHeader(worker);
        const std::optional<int> rate = knownRate(voice.name);
        if (!rate) {
            noteRate(voice.name, format.sampleRate);
        } else if (*rate != format.sampleRate) {
            nonsense();
        }
        if (marks) {
            TellWords(words, piece, voice.latin1, pieceStart, *samples, format.sampleRate,
                      format.dataBytes / 2, marks);
        }

        std::vector<qint16> chunk;
        qint64 left = format.dataBytes / 2;
        bool going = true;
        while (left > 0) {
            const int count = static_cast<int>(std::min<qint64>(left, kChunkSamples));
            chunk.resize(static_cast<size_t>(count));
            // The whole sound was made before it is sent: each read only has
            // to make progress, however long the sink takes.
            if (!worker.process.readExact(
                    reinterpret_cast<char*>(chunk.data()), count * 2,
                    Clock::now() + std::chrono::milliseconds(limits_.pieceMs)))
                processFailure(worker);
            left -= count;
            if (!going) continue;  // the rest is read, so the next request finds its answer
            for (qint16& sample : chunk) {
                const int value = qFromLittleEndian(sample) * volume / 100;
                sample = static_cast<qint16>(std::clamp(value, -32768, 32767));
            }
            going = sink(chunk.data(), count);
            *samples += count;
        }
        return going;
    }

    const QString program_;
    const QString given_;

private:
    const QString voicesFolder_;
    const FestivalLimits limits_;
    const int most_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::optional<std::vector<FestivalVoice>> voices_;
    QHash<QString, int> rates_;
    std::vector<std::unique_ptr<Worker>> idle_;
    int count_ = 0;  // processes idle or in use
    unsigned long nextTicket_ = 0;
    unsigned long serving_ = 0;
    // The processes it started are ended first, by the destructor.
    Launcher launcher_;

    friend class FestivalEngine;
};

namespace {

// A worker taken from the pool for one synthesis: it goes back when the
// synthesis left it ready, and is ended when it failed midway.
class Lease {
public:
    Lease(FestivalEngine::Pool& pool, const QString& voice)
        : pool_(pool), worker_(pool.take(voice)) {}
    ~Lease() {
        if (ready_) {
            pool_.give(std::move(worker_));
        } else {
            pool_.discard(std::move(worker_));
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Worker& operator*() { return *worker_; }
    void setReady(bool ready) { ready_ = ready; }

private:
    FestivalEngine::Pool& pool_;
    std::unique_ptr<Worker> worker_;
    bool ready_ = false;
};

}  // namespace

FestivalEngine::FestivalEngine(const QString& program, const QString& voicesFolder,
                               const FestivalLimits& limits)
    : pool_(std::make_unique<Pool>(program, voicesFolder, limits)) {}

FestivalEngine::~FestivalEngine() = default;

QVector<VoiceInfo> FestivalEngine::voices() {
    QVector<VoiceInfo> list;
    for (const FestivalVoice& voice : pool_->voices()) list.append(voice.info);
    return list;
}

double FestivalEngine::SpeedFactor(int rate) {
    return std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
}

QByteArray FestivalEngine::SchemeString(const QString& text, bool latin1) {
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    const auto plain = [&](char32_t c) {
        if (c == U'"' || c == U'\\') {
            out.append('\\');
            out.append(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7f) {
            out.append(' ');
        } else {
            out.append(static_cast<char>(c));
        }
    };
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            plain(c);
        } else if (c == 0x2018 || c == 0x2019 || c == 0x201a || c == 0x201b || c == 0x2032) {
            plain(U'\'');
        } else if (c == 0x201c || c == 0x201d || c == 0x201e || c == 0x201f || c == 0x2033 ||
                   ((c == 0xab || c == 0xbb) && !latin1)) {
            plain(U'"');
        } else if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) {
            plain(U'-');
        } else if (c == 0x2026) {
            out.append("...");
        } else if (c == 0xad || c == 0x200b || c == 0xfeff) {
            // soft hyphens and invisible breaks say nothing
        } else if (c <= 0x9f || QChar::isSpace(c)) {
            plain(U' ');
        } else if (latin1 && c <= 0xff) {
            out.append(static_cast<char>(c));
        } else {
            // Accents go ("café" is read "cafe"); a letter with no plain
            // form is a space.
            static const QHash<char32_t, const char*> spelt = {
                {U'ß', "ss"}, {U'æ', "ae"}, {U'Æ', "AE"}, {U'œ', "oe"}, {U'Œ', "OE"},
                {U'ø', "o"},  {U'Ø', "O"},  {U'ł', "l"},  {U'Ł', "L"},  {U'đ', "d"},
                {U'Đ', "D"},  {U'þ', "th"}, {U'Þ', "Th"}, {U'ð', "d"},  {U'Ð', "D"}};
            if (const char* s = spelt.value(c, nullptr)) {
                out.append(s);
                continue;
            }
            const QString decomposed =
                QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
            bool any = false;
            for (const QChar part : decomposed) {
                if (part.unicode() < 0x80) {
                    plain(part.unicode());
                    any = true;
                }
            }
            if (!any) out.append(' ');
        }
    }
    out.append('"');
    return out;
}

int FestivalEngine::parallelSyntheses(const QString& voice) {
    (void)voice;
    return pool_->most();
}

int FestivalEngine::sampleRate(const QString& voice) {
    try {
        const FestivalVoice chosen = pool_->voice(voice);
        if (const std::optional<int> rate = pool_->knownRate(chosen.name)) return *rate;
        // Festival is asked: it says its rate with the first sound it makes.
        Lease lease(*pool_, chosen.name);
        pool_->prepare(*lease, chosen);
        qint64 samples = 0;
        pool_->speak(
            *lease, chosen, QStringLiteral("a"), 1.0, 0, [](const qint16*, int) { return true; },
            &samples);
        lease.setReady(true);
        if (const std::optional<int> rate = pool_->knownRate(chosen.name)) return *rate;
    } catch (const Failure&) {
        // Speaking says what is wrong; meanwhile the common rate will do.
    }
    return kSampleRate;
}

void FestivalEngine::synthesize(const QString& text, const SynthesisParams& params,
                                const PcmSink& sink, const MarkSink& marks) {
    const FestivalVoice voice = pool_->voice(params.voice);
    const double speed = SpeedFactor(params.rate);
    const int volume = std::clamp(params.volume, 0, 100);
    Lease lease(*pool_, voice.name);
    pool_->prepare(*lease, voice);
    lease.setReady(true);

    const Sentences sentences(text);
    qint64 samples = 0;
    for (int position = text.isEmpty() ? -1 : 0; position >= 0;
         position = sentences.next(position)) {
        const TextSpan span = sentences.around(position);
        int start = span.start;
        while (start < span.end && text.at(start).isSpace()) ++start;
        if (start >= span.end) continue;
        if (marks) {
            SpeechMark mark;
            mark.kind = SpeechMark::Kind::Sentence;
            mark.position = start;
            mark.sample = samples;
            marks(mark);
        }
        const QString sentence = text.mid(start, span.end - start);
        for (int from = 0; from < sentence.size();) {
            const int to = Voice::segmentEnd(sentence, from, kPieceLength);
            lease.setReady(false);
            const bool going = pool_->speak(*lease, voice, sentence.mid(from, to - from), speed,
                                            volume, sink, &samples, marks, start + from);
            lease.setReady(true);
            if (!going) return;
            from = to;
        }
    }
}

}  // namespace orv
