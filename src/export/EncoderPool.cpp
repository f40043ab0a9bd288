// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/EncoderPool.h"

#include <QList>
#include <QtGlobal>
#include <utility>

#include "core/FileUtil.h"
#include "export/Mp3Encoding.h"

namespace orv {

namespace {

// The nice value of the encoders.
constexpr int kEncoderNice = 5;

}  // namespace

void EncoderPool::start(const QString& programFolder, std::unique_ptr<EncodedPiece> piece,
                        const std::function<void(const StepFailure&)>& handUp) {
    EncodedPiece* p = piece.get();
    p->limitMs = EncoderLimitMs(p->wavPath, timeScale_);
    connect(&p->encoder, &ToolJob::finished, this, [this, p] {
        p->ended = true;
        emit encoderEnded();
    });
    connect(&p->encoder, &ToolJob::wrote, this, &EncoderPool::progressed);
    running_.push_back(std::move(piece));
    StartWavToMp3(programFolder, p->wavPath, p->partPath, p->encoder, p->limitMs, handUp);
    p->encoder.lowerPriority(kEncoderNice);
}

std::vector<std::unique_ptr<EncodedPiece>> EncoderPool::takeEnded() {
    std::vector<std::unique_ptr<EncodedPiece>> ended;
    for (auto it = running_.begin(); it != running_.end();) {
        if (!(*it)->ended) {
            ++it;
            continue;
        }
        ended.push_back(std::move(*it));
        it = running_.erase(it);
    }
    return ended;
}

std::vector<std::unique_ptr<EncodedPiece>> EncoderPool::endAll() {
    for (const auto& piece : running_) {
        disconnect(&piece->encoder, nullptr, this, nullptr);
        piece->encoder.stop();
        // Our own files, by their exact names.
        DeleteFileQuietly(piece->partPath);
        DeleteFileQuietly(piece->wavPath);
    }
    return std::exchange(running_, {});
}

int EncoderPool::documentOf(const QString& mp3Path) const {
    for (const auto& piece : running_) {
        if (piece->mp3Path == mp3Path) return piece->document;
    }
    return -1;
}

qint64 EncoderPool::charactersEncoded(int document) const {
    qint64 characters = 0;
    for (const auto& piece : running_) {
        if (piece->document != document) continue;
        const int percent = qMin(EncoderPercent(piece->encoder.result().errorOutput), 99);
        if (percent > 0) characters += piece->characters * percent / 100;
    }
    return characters;
}

}  // namespace orv
