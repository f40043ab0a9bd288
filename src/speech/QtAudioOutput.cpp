// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/Failure.h"
#include "speech/SpeechEngine.h"

namespace orv {

namespace {

constexpr int kBytesPerSecond = SpeechEngine::kSampleRate * 2;
constexpr int kFeedIntervalMs = 10;

// What a stream's handle and its sink on the audio thread share.
struct StreamState {
    std::mutex mutex;
    std::condition_variable changed;
    QByteArray buffer;  // samples not yet handed to the sink start at readPos
    qsizetype readPos = 0;
    bool paused = false;
    bool stopped = false;
    bool idleSinceFeed = true;  // the sink ran dry after the last bytes it got
    int sinkBufferMs = 0;
    double gain = 1.0;
    QString error;
    bool feedPosted = false;
    qint64 writtenSamples = 0;
    qint64 handedBytes = 0;    // everything the sink was given
    qint64 playedSamples = 0;  // of those, what the sink has played
    // Who waits for which sample to be played.
    std::multimap<qint64, std::function<void()>> marks;

    qsizetype pendingBytes() const { return buffer.size() - readPos; }
    // The marks the sound has reached, taken out of the list; the caller
    // holds the lock and calls them once it no longer does.
    std::vector<std::function<void()>> takeReachedMarks() {
        std::vector<std::function<void()>> reached;
        const auto end = marks.upper_bound(playedSamples);
        for (auto it = marks.begin(); it != end; ++it) reached.push_back(std::move(it->second));
        marks.erase(marks.begin(), end);
        return reached;
    }
};

void CallAll(const std::vector<std::function<void()>>& calls) {
    for (const auto& call : calls) call();
}

// One sink with the timer that keeps it fed; lives on the audio thread.
class SinkFeeder : public QObject {
public:
    SinkFeeder(std::shared_ptr<StreamState> state) : state_(std::move(state)) {
        timer_.setInterval(kFeedIntervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { feed(); });
    }

    ~SinkFeeder() override {
        if (sink_) {
            QObject::disconnect(sink_, nullptr, this, nullptr);
            sink_->stop();
            // Deleting a sink at once can race with Qt's PulseAudio backend,
            // which may still be delivering an event to it: the audio
            // thread's event loop deletes it once those have run.
            sink_->deleteLater();
        }
    }

    // Opens the sink; returns "" or a description of what went wrong.
    QString open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return QCoreApplication::translate("Orvalen", kNoSoundDevice);
        QAudioFormat format;
        format.setSampleRate(SpeechEngine::kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return QCoreApplication::translate(
                       "Orvalen",
                       "The sound output device \"%1\" cannot play 22050 Hz 16-bit "
                       "mono sound")
                .arg(device.description());
        }
        sink_ = new QAudioSink(device, format);
        QObject::connect(sink_, &QAudioSink::stateChanged, this,
                         [this](QAudio::State state) { onStateChanged(state); });
        io_ = sink_->start();
        if (!io_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
            return QCoreApplication::translate("Orvalen",
                                               "The sound output device \"%1\" could not be opened")
                .arg(device.description());
        }
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->sinkBufferMs = static_cast<int>(sink_->bufferSize() * 1000LL / kBytesPerSecond);
        sink_->setVolume(state_->gain);
        return {};
    }

    void setGain(double gain) {
        if (sink_) sink_->setVolume(gain);
    }

    // Hands the sink as much of the buffer as it takes now, and calls the
    // marks its sound has reached.
    void feed() {
        if (!io_) return;
        QByteArray chunk;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->feedPosted = false;
            if (state_->stopped || state_->paused ||
                (state_->pendingBytes() == 0 && state_->marks.empty())) {
                timer_.stop();
                return;
            }
            const qsizetype room = sink_->bytesFree() & ~qsizetype(1);
            const qsizetype n = std::min(state_->pendingBytes(), room);
            if (n > 0) chunk = state_->buffer.mid(state_->readPos, n);
        }
        const qint64 written = chunk.isEmpty() ? 0 : io_->write(chunk);
        std::vector<std::function<void()>> reached;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (written > 0 && !state_->stopped) {
                state_->readPos += written;
                state_->handedBytes += written;
                state_->idleSinceFeed = false;
                // Drop what was played now and then instead of moving bytes
                // at every feed.
                if (state_->readPos >= 65536 && state_->readPos * 2 >= state_->buffer.size()) {
                    state_->buffer.remove(0, state_->readPos);
                    state_->readPos = 0;
                }
                state_->changed.notify_all();
            }
            if (!state_->stopped) {
                state_->playedSamples = std::max(state_->playedSamples, playedBytes() / 2);
                reached = state_->takeReachedMarks();
            }
            const bool more = state_->pendingBytes() > 0 || !state_->marks.empty();
            if (more && !state_->stopped && !state_->paused) {
                if (!timer_.isActive()) timer_.start();
            } else {
                timer_.stop();
            }
        }
        CallAll(reached);
    }

    void pause() {
        if (sink_) sink_->suspend();
        timer_.stop();
    }

    void resume() {
        if (sink_ && sink_->state() == QAudio::SuspendedState) sink_->resume();
        feed();
    }

private:
    // What of the bytes handed over the sink has played: they leave its
    // buffer as they are heard. The caller holds the state's lock.
    qint64 playedBytes() const {
        const qint64 queued = std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
        return std::max<qint64>(0, state_->handedBytes - queued);
    }

    void onStateChanged(QAudio::State state) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state == QAudio::IdleState) state_->idleSinceFeed = true;
        if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError &&
            !state_->stopped && state_->error.isEmpty()) {
            state_->error = QCoreApplication::translate(
                "Orvalen", "The sound output device failed or went away");
        }
        state_->changed.notify_all();
    }

    std::shared_ptr<StreamState> state_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer timer_;
};

bool CanConnect(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path)) {
        return true;  // cannot tell; let Qt find out
    }
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

bool NamesDefaultServer(const QString& clientConf) {
    QFile file(clientConf);
    if (!file.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().startsWith("default-server")) return true;
    }
    return false;
}

// False only when the sound server (PulseAudio, or PipeWire's PulseAudio
// service) is surely not running: none of the local sockets where a client
// would find it answers. Qt's sound backend, once it failed to reach the
// server at its first use, never tries again; asking it only when a server
// may be there lets sound work once the server has started.
bool SoundServerMayBeRunning() {
    QStringList sockets;
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    if (!server.isEmpty()) {
        for (QString entry : server.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (entry.startsWith(QLatin1Char('{'))) entry = entry.section(QLatin1Char('}'), 1);
            if (entry.startsWith(QLatin1String("unix:"))) entry = entry.mid(5);
            if (!entry.startsWith(QLatin1Char('/'))) return true;  // a network server
            sockets << entry;
        }
    } else {
        QStringList configs{QStringLiteral("/etc/pulse/client.conf")};
        if (qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG")) {
            configs << qEnvironmentVariable("PULSE_CLIENTCONFIG");
        }
        configs << QDir::homePath() + QStringLiteral("/.config/pulse/client.conf");
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
            configs << qEnvironmentVariable("XDG_CONFIG_HOME") +
                           QStringLiteral("/pulse/client.conf");
        }
        const QDir confDir(QStringLiteral("/etc/pulse/client.conf.d"));
        for (const QString& name : confDir.entryList({QStringLiteral("*.conf")}, QDir::Files)) {
            configs << confDir.filePath(name);
        }
        for (const QString& config : configs) {
            if (NamesDefaultServer(config)) return true;
        }
        if (qEnvironmentVariableIsSet("PULSE_RUNTIME_PATH")) {
            sockets << qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/native");
        }
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            sockets << qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
        }
        sockets << QStringLiteral("/run/user/%1/pulse/native").arg(::getuid())
                << QStringLiteral("/run/pulse/native") << QStringLiteral("/var/run/pulse/native");
    }
    for (const QString& socket : sockets) {
        if (CanConnect(socket)) return true;
    }
    return false;
}

}  // namespace

// The audio thread and the sinks on it.
struct QtAudioOutput::Shared {
    std::mutex mutex;  // guards down, reached and posting to home
    bool down = false;
    bool reached = false;  // Qt's sound backend has been asked for a device
    QThread thread;
    QObject* home = nullptr;  // lives on the audio thread
    // Touched on the audio thread only.
    std::vector<std::pair<std::shared_ptr<StreamState>, SinkFeeder*>> feeders;

    SinkFeeder* feederOf(const std::shared_ptr<StreamState>& state) const {
        for (const auto& entry : feeders) {
            if (entry.first == state) return entry.second;
        }
        return nullptr;
    }

    // Runs fn on the audio thread later; nothing once the output is down.
    template <typename F>
    void post(F&& fn) {
        std::lock_guard<std::mutex> lock(mutex);
        if (down) return;
        QMetaObject::invokeMethod(home, std::forward<F>(fn), Qt::QueuedConnection);
    }

    void destroyFeeder(const std::shared_ptr<StreamState>& state) {
        for (auto it = feeders.begin(); it != feeders.end(); ++it) {
            if (it->first == state) {
                delete it->second;
                feeders.erase(it);
                return;
            }
        }
    }
};

namespace {

class QtAudioStream : public AudioStream {
public:
    QtAudioStream(std::shared_ptr<QtAudioOutput::Shared> output, std::shared_ptr<StreamState> state)
        : output_(std::move(output)), state_(std::move(state)) {}
    ~QtAudioStream() override { stop(); }

    void writePcm(const qint16* samples, int count) override {
        if (count <= 0) return;
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (!state_->error.isEmpty()) throw Failure(state_->error);
            if (state_->stopped) return;
            state_->buffer.append(reinterpret_cast<const char*>(samples),
                                  static_cast<qsizetype>(count) * 2);
            state_->writtenSamples += count;
            post = !state_->feedPosted && !state_->paused;
            state_->feedPosted = state_->feedPosted || post;
        }
        if (post) withFeeder([](SinkFeeder& feeder) { feeder.feed(); });
    }

    void waitForRoom(int maxBufferedMs) override {
        const qsizetype limit = static_cast<qsizetype>(maxBufferedMs) * kBytesPerSecond / 1000;
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->changed.wait(lock, [&] {
            return state_->stopped || !state_->error.isEmpty() || state_->pendingBytes() <= limit;
        });
        if (!state_->error.isEmpty()) throw Failure(state_->error);
    }

    void drain() override {
        using Clock = std::chrono::steady_clock;
        std::unique_lock<std::mutex> lock(state_->mutex);
        // Once all is handed over, the sink says it ran dry; should it never
        // say so, its own buffer has surely played out after its length.
        Clock::duration dryFor{};
        Clock::time_point last = Clock::now();
        for (;;) {
            if (!state_->error.isEmpty()) throw Failure(state_->error);
            if (state_->stopped) return;
            const bool handedOver = state_->pendingBytes() == 0 && !state_->paused;
            if (handedOver && state_->idleSinceFeed) return;
            const Clock::time_point now = Clock::now();
            if (handedOver) {
                dryFor += now - last;
                if (dryFor > std::chrono::milliseconds(state_->sinkBufferMs + 1000)) return;
            }
            last = now;
            state_->changed.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    void pause() override {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->stopped || state_->paused) return;
            state_->paused = true;
        }
        withFeeder([](SinkFeeder& feeder) { feeder.pause(); });
    }

    void resume() override {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->stopped || !state_->paused) return;
            state_->paused = false;
            state_->changed.notify_all();
        }
        withFeeder([](SinkFeeder& feeder) { feeder.resume(); });
    }

    void stop() override {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->stopped) return;
            state_->stopped = true;
            state_->buffer.clear();
            state_->readPos = 0;
            state_->marks.clear();
            state_->changed.notify_all();
        }
        auto output = output_;
        auto state = state_;
        output_->post([output, state] { output->destroyFeeder(state); });
    }

    void setGain(double gain) override {
        gain = std::clamp(gain, 0.0, 1.0);
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->stopped) return;
            state_->gain = gain;
        }
        // The sink applies it to what it plays from now on.
        withFeeder([gain](SinkFeeder& feeder) { feeder.setGain(gain); });
    }

    bool failed() const override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return !state_->error.isEmpty();
    }

    qint64 samplesWritten() const override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->writtenSamples;
    }

    void notifyWhenPlayed(qint64 sample, std::function<void()> reached) override {
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->stopped) return;
            if (sample > state_->playedSamples) {
                state_->marks.emplace(sample, std::move(reached));
                // The sink's feeder watches the sound while marks wait.
                post = !state_->feedPosted && !state_->paused;
                state_->feedPosted = state_->feedPosted || post;
                if (!post) return;
            }
        }
        if (post) {
            withFeeder([](SinkFeeder& feeder) { feeder.feed(); });
        } else {
            reached();
        }
    }

private:
    template <typename F>
    void withFeeder(F fn) {
        auto output = output_;
        auto state = state_;
        output_->post([output, state, fn] {
            if (SinkFeeder* feeder = output->feederOf(state)) fn(*feeder);
        });
    }

    std::shared_ptr<QtAudioOutput::Shared> output_;
    std::shared_ptr<StreamState> state_;
};

}  // namespace

QtAudioOutput::QtAudioOutput() : shared_(std::make_shared<Shared>()) {
    shared_->thread.setObjectName(QStringLiteral("orvalen-audio"));
    shared_->home = new QObject;
    shared_->home->moveToThread(&shared_->thread);
    shared_->thread.start();
}

QtAudioOutput::~QtAudioOutput() {
    shutdown();
}

std::unique_ptr<AudioStream> QtAudioOutput::open() {
    auto state = std::make_shared<StreamState>();
    QString error;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->down) throw Failure(QCoreApplication::translate("Orvalen", kNoSoundDevice));
        if (!shared_->reached && !SoundServerMayBeRunning()) {
            throw Failure(QCoreApplication::translate("Orvalen", kNoSoundDevice));
        }
        shared_->reached = true;
        Shared* shared = shared_.get();
        QMetaObject::invokeMethod(
            shared->home,
            [shared, state, &error] {
                auto* feeder = new SinkFeeder(state);
                error = feeder->open();
                if (error.isEmpty()) {
                    shared->feeders.emplace_back(state, feeder);
                } else {
                    delete feeder;
                }
            },
            Qt::BlockingQueuedConnection);
    }
    if (!error.isEmpty()) throw Failure(error);
    return std::make_unique<QtAudioStream>(shared_, state);
}

void QtAudioOutput::shutdown() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->down) return;
        shared_->down = true;
    }
    Shared* shared = shared_.get();
    QMetaObject::invokeMethod(
        shared->home,
        [shared] {
            for (auto& entry : shared->feeders) {
                {
                    std::lock_guard<std::mutex> lock(entry.first->mutex);
                    entry.first->stopped = true;
                    if (entry.first->error.isEmpty()) {
                        entry.first->error = QCoreApplication::translate(
                            "Orvalen", "The sound output has been closed");
                    }
                    entry.first->changed.notify_all();
                }
                delete entry.second;
            }
            shared->feeders.clear();
        },
        Qt::BlockingQueuedConnection);
    shared->thread.quit();
    shared->thread.wait();
    delete shared->home;
    shared->home = nullptr;
}

}  // namespace orv
