// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechDispatcherEngine.h"

#include <fcntl.h>
#include <libspeechd.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Failure.h"
#include "core/TextSplitter.h"
#include "speech/PlainText.h"

namespace orv {

namespace {

constexpr char kClientName[] = "orvalen";
constexpr char kPrefix[] = "speechd:";
// A piece the server is given at one time: a few sentences, so a book never
// reaches it at once and a cut costs no more than a sentence again.
constexpr int kPieceSentences = 8;
constexpr int kPieceCharacters = 2000;
// A reading cut again and again without being heard waits this long at most
// before it speaks again, so two programs that both read at the server's
// text priority take turns instead of cutting each other off in a loop.
constexpr int kLongestBackOffMs = 2000;

const char* const kServerGone =
    QT_TRANSLATE_NOOP("Orvalen", "Speech Dispatcher stopped answering while reading aloud");

// Takes a string libspeechd allocated.
QString TakeError(char* error) {
    const QString text = error ? QString::fromUtf8(error).trimmed() : QString();
    std::free(error);
    return text;
}

// A connection to the server SPEECHD_ADDRESS names (the user's own when it
// names none), started when none runs; null with the reason in *error.
SPDConnection* Open(const char* connection, SPDConnectionMode mode, QString* error) {
    char* problem = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&problem);
    if (!address) {
        *error = TakeError(problem);
        return nullptr;
    }
    SPDConnection* opened = spd_open2(kClientName, connection, nullptr, mode, address, 1, &problem);
    SPDConnectionAddress__free(address);
    if (!opened)
        *error = TakeError(problem);
    else
        std::free(problem);
    return opened;
}

// "en-US" with variant "none" -> "en-us", "en"; a variant that is a language
// subtag of its own ("scotland") goes after the language.
QStringList Languages(const char* language, const char* variant) {
    QString tag = QString::fromUtf8(language ? language : "").toLower();
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString extra = QString::fromUtf8(variant ? variant : "").toLower();
    static const QRegularExpression subtag(QStringLiteral("^[a-z0-9]{2,8}$"));
    if (!tag.isEmpty() && extra != QLatin1String("none") && subtag.match(extra).hasMatch() &&
        !tag.endsWith(QLatin1Char('-') + extra)) {
        tag += QLatin1Char('-') + extra;
    }
    QStringList languages;
    while (!tag.isEmpty()) {
        languages << tag;
        const qsizetype cut = tag.lastIndexOf(QLatin1Char('-'));
        tag = cut > 0 ? tag.left(cut) : QString();
    }
    return languages;
}

// One command of the server's protocol on a connection libspeechd opened
// and no longer reads from; true with the reply's lines, without their
// codes, when the server did it. libspeechd's own lists take seconds over
// espeak-ng's thirteen thousand voices (it joins the reply into one string
// line by line), the server's reply takes a tenth of that.
bool Command(int socket, const QByteArray& command, QList<QByteArray>* lines) {
    const QByteArray line = command + "\r\n";
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t n = send(socket, line.constData() + sent,
                               static_cast<size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    QByteArray buffer;
    char chunk[65536];
    for (;;) {
        qsizetype end = buffer.indexOf("\r\n");
        while (end >= 0) {
            const QByteArray reply = buffer.left(end);
            buffer.remove(0, end + 2);
            if (reply.size() < 4) return false;
            if (lines) lines->append(reply.mid(4));
            // "NNN-" goes on, "NNN " is the last line; 2NN is done.
            if (reply.at(3) == ' ') {
                if (lines) lines->removeLast();
                return reply.at(0) == '2';
            }
            end = buffer.indexOf("\r\n");
        }
        const ssize_t n = recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<qsizetype>(n));
    }
}

QVector<VoiceInfo> ListVoices() {
    QString error;
    SPDConnection* connection = Open("voices", SPD_MODE_SINGLE, &error);
    if (!connection) return {};
    QVector<VoiceInfo> voices;
    QList<QByteArray> modules;
    Command(connection->socket, "LIST OUTPUT_MODULES", &modules);
    for (const QByteArray& module : modules) {
        QList<QByteArray> list;
        if (!Command(connection->socket, "SET SELF OUTPUT_MODULE " + module, nullptr) ||
            !Command(connection->socket, "LIST SYNTHESIS_VOICES", &list)) {
            continue;
        }
        // Each line: name, language, variant, between tabs.
        QSet<QByteArray> names;
        for (const QByteArray& line : list) names.insert(line.left(line.indexOf('\t')));
        for (const QByteArray& line : list) {
            const QList<QByteArray> fields = line.split('\t');
            const QByteArray& name = fields.at(0);
            // espeak-ng lists each voice once more with every variant of
            // its sound ("English (America)+Adam"), a hundred times over:
            // the list keeps the voices themselves.
            const qsizetype plus = name.indexOf('+');
            if (name.isEmpty() || (plus > 0 && names.contains(name.left(plus)))) continue;
            const QString own =
                QString::fromUtf8(module) + QLatin1Char('/') + QString::fromUtf8(name);
            VoiceInfo info;
            info.identifier = QLatin1String(kPrefix) + own;
            info.name = own;
            info.languages = Languages(fields.value(1).constData(), fields.value(2).constData());
            info.engine = QLatin1String(engines::kSpeechDispatcher);
            info.canSave = false;
            voices.append(info);
        }
    }
    spd_close(connection);
    return voices;
}

// The sentence's text as the server's SSML reads it: plain text (no control
// character, no lone surrogate), without the two code points XML has no
// place for, and with markup characters escaped.
QString SsmlText(QStringView text) {
    QString plain = PlainText(text.toString());
    plain.replace(QChar(0xfffe), QLatin1Char(' ')).replace(QChar(0xffff), QLatin1Char(' '));
    return plain.toHtmlEscaped();
}

class DispatcherSpeech;

// Which speech a server's callback is for: libspeechd calls one function
// for every connection, naming the connection by its client number. Never
// destroyed, as a callback may still come while the program ends.
struct Registry {
    std::mutex mutex;
    std::map<size_t, DispatcherSpeech*> speeches;
};
Registry& Speeches() {
    static Registry* registry = new Registry;
    return *registry;
}

void Dispatch(size_t message, size_t client, SPDNotificationType type, const char* mark);
void OnEvent(size_t message, size_t client, SPDNotificationType type) {
    Dispatch(message, client, type, nullptr);
}
void OnMark(size_t message, size_t client, SPDNotificationType type, char* mark) {
    Dispatch(message, client, type, mark);
}

// Speaks through a connection of its own, a piece of a few sentences at a
// time, each sentence behind a mark named after its number. The server
// cancels a text message when a newer one comes, so the next piece is sent
// once the one before has ended; the module's first sound comes within a
// few tens of milliseconds, no longer than a pause between sentences.
//
// Every call to the library is made on the speaking thread; pause(),
// resume() and cancel() only say what they want and wake it, so they never
// block.
class DispatcherSpeech : public AloudSpeech {
public:
    DispatcherSpeech(QString module, QString voice)
        : module_(std::move(module)),
          voice_(std::move(voice)),
          wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    ~DispatcherSpeech() override {
        if (connection_) {
            {
                std::lock_guard<std::mutex> lock(Speeches().mutex);
                Speeches().speeches.erase(client_);
            }
            spd_close(connection_);
        }
        if (watch_ >= 0) close(watch_);
        if (wake_ >= 0) close(wake_);
    }

    void speak(const QString& text, const SynthesisParams& params, const MarkSink& heard) override {
        if (wake_ < 0) throw Failure::fromErrno(errno);
        connect();
        if (spd_set_voice_rate(connection_, SpeechDispatcherEngine::ServerRate(params.rate)) ||
            spd_set_volume(connection_, SpeechDispatcherEngine::ServerVolume(params.volume))) {
            throw Failure(QCoreApplication::translate("Orvalen", kServerGone));
        }
        const std::vector<int> starts = SentenceStarts(text);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            starts_ = starts;
            heard_ = &heard;
        }
        struct Forget {
            DispatcherSpeech* self;
            ~Forget() {
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->heard_ = nullptr;
                self->piece_ = Piece::None;
            }
        } forget{this};

        const int count = static_cast<int>(starts.size());
        int next = 0;
        int cuts = 0;  // in a row, with nothing heard between them
        bool backedOff = false;
        while (next < count) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                while (paused_ && !cancelled_) {
                    lock.unlock();
                    waitForWake(-1);
                    lock.lock();
                }
                if (cancelled_) return;
            }
            if (cuts >= 2 && !backedOff) {
                backedOff = true;
                waitForWake(std::min(kLongestBackOffMs, 100 << std::min(cuts - 2, 5)));
                continue;  // cancel or pause meanwhile are seen above
            }
            backedOff = false;
            const int end = pieceEnd(starts, next);
            const QByteArray ssml = Ssml(text, starts, next, end).toUtf8();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                piece_ = Piece::Sent;
                first_ = next;
                end_ = end;
                heardAt_ = -1;
                told_ = next - 1;
            }
            const int id = spd_say(connection_, SPD_TEXT, ssml.constData());
            if (id < 0) throw Failure(QCoreApplication::translate("Orvalen", kServerGone));

            std::unique_lock<std::mutex> lock(mutex_);
            while (!cancelled_ && !paused_ && piece_ == Piece::Sent) {
                lock.unlock();
                waitForWake(-1);
                lock.lock();
            }
            retired_ = std::max(retired_, static_cast<size_t>(id));
            const int cutAt = heardAt_ >= 0 ? heardAt_ : first_;
            if (piece_ == Piece::Ended) {
                next = end_;
                cuts = 0;
            } else {
                // Cut off by another client's message, paused or cancelled:
                // the sentence that was being heard is spoken again.
                const bool stopping = cancelled_ || paused_;
                const bool moved = cutAt > next;
                piece_ = Piece::None;
                lock.unlock();
                if (stopping) {
                    spd_cancel(connection_);  // silent at once
                } else {
                    cuts = moved ? 1 : cuts + 1;
                }
                next = cutAt;
            }
        }
    }

    void pause() override {
        want([this] { paused_ = true; });
    }
    void resume() override {
        want([this] { paused_ = false; });
    }
    void cancel() override {
        want([this] { cancelled_ = true; });
    }

    // A callback of the server's, on libspeechd's own thread.
    void event(size_t message, SPDNotificationType type, const char* mark) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (message <= retired_ || piece_ != Piece::Sent) return;
        switch (type) {
            case SPD_EVENT_BEGIN:
                // A module that tells no marks is heard piece by piece.
                tell(first_);
                break;
            case SPD_EVENT_INDEX_MARK: {
                bool number = false;
                const int sentence =
                    mark && mark[0] == 's' ? QByteArray(mark + 1).toInt(&number) : -1;
                if (!number || sentence < first_ || sentence >= end_) break;
                marksTold_ = true;
                tell(sentence);
                break;
            }
            case SPD_EVENT_END:
                piece_ = Piece::Ended;
                wake();
                break;
            case SPD_EVENT_CANCEL:
                piece_ = Piece::Cut;
                wake();
                break;
            case SPD_EVENT_PAUSE:
            case SPD_EVENT_RESUME:
                break;  // another client paused every reading: it resumes itself
        }
    }

private:
    enum class Piece { None, Sent, Ended, Cut };

    void connect() {
        if (connection_) return;
        QString error;
        SPDConnection* opened = Open("reading", SPD_MODE_THREADED, &error);
        if (!opened) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "Speech Dispatcher is not available: %1")
                    .arg(error));
        }
        connection_ = opened;
        // The connection's socket, watched for the server's end closing.
        // A descriptor of its own: libspeechd closes its own when it reads
        // the end, and the number may then name something else.
        watch_ = fcntl(connection_->socket, F_DUPFD_CLOEXEC, 0);
        if (watch_ < 0) throw Failure::fromErrno(errno);
        client_ = static_cast<size_t>(spd_get_client_id(connection_));
        {
            std::lock_guard<std::mutex> lock(Speeches().mutex);
            Speeches().speeches[client_] = this;
        }
        connection_->callback_begin = OnEvent;
        connection_->callback_end = OnEvent;
        connection_->callback_cancel = OnEvent;
        connection_->callback_pause = OnEvent;
        connection_->callback_resume = OnEvent;
        connection_->callback_im = OnMark;
        const QByteArray module = module_.toUtf8();
        const QByteArray voice = voice_.toUtf8();
        if (spd_set_notification_on(connection_, SPD_ALL) ||
            spd_set_data_mode(connection_, SPD_DATA_SSML)) {
            throw Failure(QCoreApplication::translate("Orvalen", kServerGone));
        }
        if (spd_set_output_module(connection_, module.constData()) ||
            spd_set_synthesis_voice(connection_, voice.constData())) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "Speech Dispatcher has no voice \"%1/%2\"")
                    .arg(module_, voice_));
        }
    }

    // Where each sentence starts; text before the first is only space.
    static std::vector<int> SentenceStarts(const QString& text) {
        std::vector<int> starts;
        if (text.trimmed().isEmpty()) return starts;
        const Sentences sentences(text);
        for (int at = sentences.around(0).start; at >= 0; at = sentences.next(at)) {
            starts.push_back(at);
        }
        return starts;
    }

    // One sentence until the module is known to tell marks; then a few.
    int pieceEnd(const std::vector<int>& starts, int first) const {
        const int count = static_cast<int>(starts.size());
        bool marks = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            marks = marksTold_;
        }
        int end = first + 1;
        if (!marks) return end;
        while (end < count && end - first < kPieceSentences &&
               starts[static_cast<size_t>(end)] - starts[static_cast<size_t>(first)] <
                   kPieceCharacters) {
            ++end;
        }
        return end;
    }

    static QString Ssml(const QString& text, const std::vector<int>& starts, int first, int end) {
        QString ssml = QStringLiteral("<speak>");
        for (int i = first; i < end; ++i) {
            const int from = starts[static_cast<size_t>(i)];
            const int to = i + 1 < static_cast<int>(starts.size())
                               ? starts[static_cast<size_t>(i) + 1]
                               : static_cast<int>(text.size());
            ssml += QStringLiteral("<s><mark name=\"s%1\"/>").arg(i);
            ssml += SsmlText(QStringView(text).mid(from, to - from).trimmed());
            ssml += QStringLiteral("</s> ");
        }
        ssml += QStringLiteral("</speak>");
        return ssml;
    }

    // The caller holds the lock.
    void tell(int sentence) {
        if (sentence <= told_) return;
        told_ = sentence;
        heardAt_ = sentence;
        if (!heard_ || cancelled_) return;
        SpeechMark mark;
        mark.kind = SpeechMark::Kind::Sentence;
        mark.position = starts_[static_cast<size_t>(sentence)];
        (*heard_)(mark);
    }

    template <typename Change>
    void want(Change change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change();
        wake();
    }

    void wake() {
        const uint64_t one = 1;
        if (write(wake_, &one, sizeof one) < 0) {
            // The counter is full only when nobody reads it: it wakes anyway.
        }
    }

    // Blocks until woken or timeoutMs pass (-1: no limit); throws when the
    // server's end of the connection closed.
    void waitForWake(int timeoutMs) {
        pollfd fds[2] = {{wake_, POLLIN, 0}, {watch_, 0, 0}};
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0) return;  // a signal: the caller looks again
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            throw Failure(QCoreApplication::translate("Orvalen", kServerGone));
        }
        uint64_t count = 0;
        if (fds[0].revents & POLLIN) (void)!read(wake_, &count, sizeof count);
    }

    const QString module_;
    const QString voice_;
    const int wake_;
    int watch_ = -1;
    SPDConnection* connection_ = nullptr;
    size_t client_ = 0;

    mutable std::mutex mutex_;
    bool cancelled_ = false;
    bool paused_ = false;
    bool marksTold_ = false;  // the module tells where it is by marks
    Piece piece_ = Piece::None;
    size_t retired_ = 0;  // events of messages up to this one are old news
    int first_ = 0;       // the sentences of the piece being spoken
    int end_ = 0;
    int heardAt_ = -1;  // the last sentence of the piece heard
    int told_ = -1;     // the last sentence told as heard
    std::vector<int> starts_;
    const MarkSink* heard_ = nullptr;
};

void Dispatch(size_t message, size_t client, SPDNotificationType type, const char* mark) {
    std::lock_guard<std::mutex> lock(Speeches().mutex);
    const auto found = Speeches().speeches.find(client);
    if (found != Speeches().speeches.end()) found->second->event(message, type, mark);
}

}  // namespace

// What the connecting thread found, shared with it: a server that never
// answers keeps the thread, not the engine, waiting.
struct SpeechDispatcherEngine::Listing {
    std::mutex mutex;
    std::condition_variable listed;
    bool done = false;
    QVector<VoiceInfo> voices;
    std::thread thread;
};

SpeechDispatcherEngine::SpeechDispatcherEngine()
    : started_(std::chrono::steady_clock::now()), listing_(std::make_shared<Listing>()) {
    listing_->thread = std::thread([listing = listing_] {
        QVector<VoiceInfo> voices = ListVoices();
        std::lock_guard<std::mutex> lock(listing->mutex);
        listing->voices = std::move(voices);
        listing->done = true;
        listing->listed.notify_all();
    });
}

SpeechDispatcherEngine::~SpeechDispatcherEngine() {
    std::unique_lock<std::mutex> lock(listing_->mutex);
    // A thread still waiting for a server that does not answer is left to
    // it; it holds only its share of the listing.
    if (listing_->done) {
        lock.unlock();
        listing_->thread.join();
    } else {
        listing_->thread.detach();
    }
}

QVector<VoiceInfo> SpeechDispatcherEngine::voices() {
    std::unique_lock<std::mutex> lock(listing_->mutex);
    listing_->listed.wait_until(lock, started_ + std::chrono::milliseconds(kAnswerMs),
                                [&] { return listing_->done; });
    return listing_->done ? listing_->voices : QVector<VoiceInfo>();
}

void SpeechDispatcherEngine::synthesize(const QString& text, const SynthesisParams& params,
                                        const PcmSink& sink, const MarkSink& marks) {
    (void)text;
    (void)sink;
    (void)marks;
    throw Failure(
        QCoreApplication::translate("Orvalen",
                                    "The voice \"%1\" is played by Speech Dispatcher: it reads "
                                    "aloud but cannot be saved into a file")
            .arg(params.voice));
}

std::unique_ptr<AloudSpeech> SpeechDispatcherEngine::speakAloud(const QString& voice) {
    if (!voice.startsWith(QLatin1String(kPrefix))) return nullptr;
    const QString own = voice.mid(static_cast<qsizetype>(sizeof kPrefix) - 1);
    const qsizetype slash = own.indexOf(QLatin1Char('/'));
    if (slash <= 0) return nullptr;
    return std::make_unique<DispatcherSpeech>(own.left(slash), own.mid(slash + 1));
}

int SpeechDispatcherEngine::ServerRate(int rate) {
    return std::clamp(rate, -10, 10) * 10;
}

int SpeechDispatcherEngine::ServerVolume(int volume) {
    return std::clamp(volume, 0, 100) * 2 - 100;
}

}  // namespace orv
