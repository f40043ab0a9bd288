// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <utility>

#include "speech/SpeechEngine.h"

namespace orv {

// The installed voices, zero-based, in the same order on every call.
class VoiceList {
public:
    explicit VoiceList(QVector<VoiceInfo> voices) : voices_(std::move(voices)) {}
    int count() const { return voices_.size(); }
    // Throws Failure for an index outside 0..count()-1.
    const VoiceInfo& at(int index) const;
    // The position of the voice with that identifier, or -1.
    int indexOf(const QString& identifier) const;
    auto begin() const { return voices_.begin(); }
    auto end() const { return voices_.end(); }

private:
    QVector<VoiceInfo> voices_;
};

}  // namespace orv
