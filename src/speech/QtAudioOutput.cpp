#include "speech/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/Failure.h"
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
    QString error;
    bool feedPosted = false;

    qsizetype pendingBytes() const { return buffer.size() - readPos; }
};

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
            sink_->stop();
            delete sink_;
        }
    }

    // Opens the sink; returns "" or a description of what went wrong.
    QString open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return QLatin1String(kNoSoundDevice);
        QAudioFormat format;
        format.setSampleRate(SpeechEngine::kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return QStringLiteral(
                       "The sound output device \"%1\" cannot play 22050 Hz 16-bit "
                       "mono sound")
                .arg(device.description());
        }
        sink_ = new QAudioSink(device, format);
        QObject::connect(sink_, &QAudioSink::stateChanged, this,
                         [this](QAudio::State state) { onStateChanged(state); });
        io_ = sink_->start();
        if (!io_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
            return QStringLiteral("The sound output device \"%1\" could not be opened")
                .arg(device.description());
        }
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->sinkBufferMs = static_cast<int>(sink_->bufferSize() * 1000LL / kBytesPerSecond);
        return {};
    }

    // Hands the sink as much of the buffer as it takes now.
    void feed() {
        if (!io_) return;
        QByteArray chunk;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->feedPosted = false;
            if (state_->stopped || state_->paused || state_->pendingBytes() == 0) {
                timer_.stop();
                return;
            }
            const qsizetype room = sink_->bytesFree() & ~qsizetype(1);
            const qsizetype n = std::min(state_->pendingBytes(), room);
            if (n > 0) chunk = state_->buffer.mid(state_->readPos, n);
        }
        const qint64 written = chunk.isEmpty() ? 0 : io_->write(chunk);
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (written > 0 && !state_->stopped) {
                state_->readPos += written;
                state_->idleSinceFeed = false;
                // Drop what was played now and then instead of moving bytes
                // at every feed.
                if (state_->readPos >= 65536 && state_->readPos * 2 >= state_->buffer.size()) {
                    state_->buffer.remove(0, state_->readPos);
                    state_->readPos = 0;
                }
                state_->changed.notify_all();
            }
            if (state_->pendingBytes() > 0 && !state_->stopped && !state_->paused) {
                if (!timer_.isActive()) timer_.start();
            } else {
                timer_.stop();
            }
        }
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
    void onStateChanged(QAudio::State state) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state == QAudio::IdleState) state_->idleSinceFeed = true;
        if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError &&
            !state_->stopped && state_->error.isEmpty()) {
            state_->error = QStringLiteral("The sound output device failed or went away");
        }
        state_->changed.notify_all();
    }

    std::shared_ptr<StreamState> state_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer timer_;
};

}  // namespace

// The audio thread and the sinks on it.
struct QtAudioOutput::Shared {
    std::mutex mutex;  // guards down and posting to home
    bool down = false;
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
            state_->changed.notify_all();
        }
        auto output = output_;
        auto state = state_;
        output_->post([output, state] { output->destroyFeeder(state); });
    }

    bool failed() const override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return !state_->error.isEmpty();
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
        if (shared_->down) throw Failure(QLatin1String(kNoSoundDevice));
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
                        entry.first->error = QStringLiteral("The sound output has been closed");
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
