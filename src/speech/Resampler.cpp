// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Resampler.h"

#include <soxr.h>
#include <QCoreApplication>

#include <algorithm>

#include "core/Failure.h"

namespace orv {

namespace {
// Output samples taken from libsoxr per soxr_process call; write and finish loop until the input
// and the flush are used up, and the silence at the end is handed over in chunks of at most this
// size.
constexpr size_t kBufferSamples = 4096;
}

Resampler::Resampler(int inputRate, int outputRate)
    : inputRate_(inputRate), outputRate_(outputRate), buffer_(kBufferSamples) {
    // Rates are checked before anything else because outputSample divides by inputRate_, so a zero
    // rate would divide by zero.
    if (inputRate < 1 || outputRate < 1) {
        throw Failure(QCoreApplication::translate(
                          "Orvalen", "Sound at %1 samples a second cannot be converted to %2")
                          .arg(inputRate)
                          .arg(outputRate));
    }
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // One thread: the caller is already a worker, and several may resample at once.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    // Mono, interleaved signed 16-bit on both sides.
    soxr_ = soxr_create(inputRate, outputRate, 1, &error, &io, &quality, &runtime);
    if (error || !soxr_) {
        // The destructor does not run when the constructor throws, so a converter made alongside
        // an error is deleted here.
        if (soxr_) soxr_delete(soxr_);
        throw Failure(QCoreApplication::translate(
                          "Orvalen", "Sound at %1 samples a second cannot be converted to %2: %3")
                          .arg(inputRate)
                          .arg(outputRate)
                          .arg(QString::fromUtf8(error ? error : "")));
    }
}

Resampler::~Resampler() {
    soxr_delete(soxr_);
}

qint64 Resampler::outputSample(qint64 inputSample) const {
    // Rounds to the nearest sample: 22050 to 48000 with 100 input samples gives (4800000 + 11025)
    // / 22050 = 218, where the exact value is 217.7.
    return (inputSample * outputRate_ + inputRate_ / 2) / inputRate_;
}

bool Resampler::hand(const qint16* samples, qint64 count, const Sink& sink) {
    // Never more than the input implies, so the marks stay within the sound.
    count = std::min(count, outputSample(input_) - output_);
    // Output beyond the implied length is dropped and never counted in output_.
    if (count <= 0) return true;
    output_ += count;
    // stopped_ stays set, so every later write and finish returns false without calling libsoxr
    // again.
    if (!sink(samples, static_cast<int>(count))) stopped_ = true;
    return !stopped_;
}

bool Resampler::write(const qint16* samples, int count, const Sink& sink) {
    if (stopped_) return false;
    // input_ grows before conversion so that the cap in hand already allows for this batch.
    input_ += std::max(count, 0);
    size_t left = static_cast<size_t>(std::max(count, 0));
    while (left > 0) {
        size_t used = 0;
        size_t made = 0;
        const soxr_error_t error =
            soxr_process(soxr_, samples, left, &used, buffer_.data(), buffer_.size(), &made);
        if (error) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "The sound could not be converted: %1")
                    .arg(QString::fromUtf8(error)));
        }
        samples += used;
        left -= used;
        if (!hand(buffer_.data(), static_cast<qint64>(made), sink)) return false;
        if (used == 0 && made == 0) break;  // never spin on a converter that takes nothing
    }
    return true;
}

bool Resampler::finish(const Sink& sink) {
    if (stopped_) return false;
    for (;;) {
        size_t made = 0;
        const soxr_error_t error =
            soxr_process(soxr_, nullptr, 0, nullptr, buffer_.data(), buffer_.size(), &made);
        if (error) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "The sound could not be converted: %1")
                    .arg(QString::fromUtf8(error)));
        }
        if (made == 0) break;
        if (!hand(buffer_.data(), static_cast<qint64>(made), sink)) return false;
    }
    // The filter's delay may leave the last sample or so short: silence fills it.
    std::fill(buffer_.begin(), buffer_.end(), qint16(0));
    // Example: with 100 input samples the target is 218; if the flush made 217, one zero sample is
    // handed over.
    while (output_ < outputSample(input_)) {
        const qint64 missing =
            std::min<qint64>(outputSample(input_) - output_, static_cast<qint64>(buffer_.size()));
        if (!hand(buffer_.data(), missing, sink)) return false;
    }
    return true;
}

}  // namespace orv
