// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdlib>
#include <cstring>

// A test that needs one of the test script's servers: on CI its absence is
// a failure, elsewhere the test skips.
#define ORV_REQUIRE_TEST_SERVER(variable, what, script)              \
    do {                                                             \
        if (qEnvironmentVariableIsEmpty(variable)) {                 \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                FAIL() << variable " is not set: no " what;          \
            GTEST_SKIP() << "no " what " (source " script ")";       \
        }                                                            \
    } while (0)
// The sound server's null sink, and the private Speech Dispatcher.
#define REQUIRE_TEST_SINK() \
    ORV_REQUIRE_TEST_SERVER("ORVALEN_TEST_SINK", "test sound server", "scripts/sound-server.sh")
#define REQUIRE_TEST_SPEECHD()                                                \
    ORV_REQUIRE_TEST_SERVER("ORVALEN_TEST_SPEECHD", "test Speech Dispatcher", \
                            "scripts/speech-server.sh")

namespace orv::test {

// Records the test sound server's sink monitor (ORVALEN_TEST_SINK) as raw
// 16-bit mono samples at 22050 a second, into a file until stopped.
class SinkRecorder {
public:
    static constexpr int kRate = 22050;

    explicit SinkRecorder(const QString& file) : file_(file) {
        const QString sink = qEnvironmentVariable("ORVALEN_TEST_SINK");
        process_.setStandardOutputFile(file_);
        process_.start(QStringLiteral("parecord"),
                       {QStringLiteral("--raw"),
                        QStringLiteral("--device=") + sink + QStringLiteral(".monitor"),
                        QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=20")});
    }
    bool started() { return process_.waitForStarted(5000); }
    QVector<qint16> stop() {
        process_.terminate();
        process_.waitForFinished(5000);
        QFile raw(file_);
        QVector<qint16> samples;
        if (!raw.open(QIODevice::ReadOnly)) return samples;
        const QByteArray bytes = raw.readAll();
        samples.resize(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.constData(), static_cast<size_t>(samples.size()) * 2);
        return samples;
    }

private:
    QString file_;
    QProcess process_;
};

// The first sample louder than speech's quietest, -1 for none.
inline qsizetype FirstLoudSample(const QVector<qint16>& samples, qsizetype from = 0) {
    for (qsizetype i = from; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) > 500) return i;
    }
    return -1;
}

// The longest run of silent 50 ms windows from sample `from` on, in seconds.
inline double LongestSilence(const QVector<qint16>& samples, qsizetype from) {
    const qsizetype window = SinkRecorder::kRate / 20;
    qsizetype run = 0;
    qsizetype best = 0;
    for (qsizetype at = from; at + window <= samples.size(); at += window) {
        int peak = 0;
        for (qsizetype i = at; i < at + window; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        run = peak < 50 ? run + window : 0;
        best = std::max(best, run);
    }
    return double(best) / SinkRecorder::kRate;
}

}  // namespace orv::test
