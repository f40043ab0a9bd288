// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/WavFileTarget.h"

#include <QCoreApplication>
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "speech/SpeechEngine.h"

namespace orv {

WavFileTarget::WavFileTarget() = default;

WavFileTarget::~WavFileTarget() {
    if (!writer_) return;
    // A target dropped without close() still leaves a readable file.
    try {
        close();
    } catch (const Failure&) {
    }
}

void WavFileTarget::open(const QString& fileName) {
    if (writer_)
        throw Failure(QCoreApplication::translate("Orvalen", "The sound file is already open"));
    // Unbuffered: a write the disk refuses fails at once, with its reason.
    QString reason;
    if (!OpenFile(file_, fileName, QIODevice::WriteOnly | QIODevice::Unbuffered, &reason)) {
        throw Failure(
            QCoreApplication::translate("Orvalen", "The sound file %1 could not be created (%2)")
                .arg(fileName, reason));
    }
    fileName_ = fileName;
    auto writer = std::make_unique<WavWriter>(file_, SpeechEngine::kSampleRate, 1);
    try {
        writer->begin();
    } catch (const Failure&) {
        file_.close();
        throw;
    }
    writer_ = std::move(writer);
}

void WavFileTarget::writePcm(const qint16* samples, int count) {
    if (!writer_)
        throw Failure(QCoreApplication::translate("Orvalen", "The sound file is not open"));
    writer_->write(samples, count);
}

void WavFileTarget::close() {
    if (!writer_) return;
    const std::unique_ptr<WavWriter> writer = std::move(writer_);
    try {
        writer->finish();
    } catch (const Failure&) {
        file_.close();
        throw;
    }
    // Buffered bytes reach the disk here; a full disk shows up now.
    const bool flushed = file_.flush();
    const QString error = file_.errorString();
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError) {
        throw Failure(
            QCoreApplication::translate("Orvalen", "The sound file %1 could not be completed (%2)")
                .arg(fileName_, error));
    }
}

}  // namespace orv
