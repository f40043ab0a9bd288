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

void EncoderPool::start(Dialogs& dialogs, const QString& programFolder,
                        std::unique_ptr<EncodedPiece> piece) {
    piece->limitMs = EncoderLimitMs(piece->wavPath, timeScale_);
    StartWavToMp3(dialogs, programFolder, piece->wavPath, piece->partPath, piece->encoder);
    piece->started.start();
    piece->encoder.lowerPriority(kEncoderNice);
    running_.push_back(std::move(piece));
}

std::vector<std::unique_ptr<EncodedPiece>> EncoderPool::takeEnded() {
    std::vector<std::unique_ptr<EncodedPiece>> ended;
    for (auto it = running_.begin(); it != running_.end();) {
        EncodedPiece& piece = **it;
        if (piece.encoder.poll() && piece.started.elapsed() >= piece.limitMs)
            piece.encoder.endLate();
        if (piece.encoder.running()) {
            ++it;
            continue;
        }
        ended.push_back(std::move(*it));
        it = running_.erase(it);
    }
    return ended;
}

std::vector<std::unique_ptr<EncodedPiece>> EncoderPool::endAll() {
    QList<ToolProcess*> tools;
    for (const auto& piece : running_) tools.append(&piece->encoder);
    if (!tools.isEmpty()) EndTools(tools);
    // Our own files, by their exact names.
    for (const auto& piece : running_) {
        DeleteFileQuietly(piece->partPath);
        DeleteFileQuietly(piece->wavPath);
    }
    return std::exchange(running_, {});
}

bool EncoderPool::encoding(const QString& mp3Path) const {
    for (const auto& piece : running_) {
        if (piece->mp3Path == mp3Path) return true;
    }
    return false;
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
