// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "export/AudioFormat.h"
#include "export/Id3Tags.h"

namespace orv {

// Writes the tags of one finished audio file of the format, as
// WriteId3Tags() does for MP3: title, album, artist, track "k/n", genre,
// comment, the source, split and characters values, the cover and the
// chapters where the format keeps them in its tags (Opus: CHAPTERnnn and
// CHAPTERnnnNAME comments). An M4B's chapter list, written by its encoder,
// is kept. Returns "" when the tags were written, else why not.
QString WriteFileTags(AudioFormat format, const QString& path, const AudioTags& tags,
                      const FileTags& file);

// What the tags of a saved file of the format say of its save, as
// ReadId3Tags() reads them from an MP3 file; nothing when they do not say.
std::optional<SavedTags> ReadFileTags(AudioFormat format, const QString& path);

// True when the file of the format runs whole to its end: MP3 as
// MpegAudioIsWhole(); an M4B's boxes run exactly to the end of the file
// with its movie and its sound; an Ogg Opus file's pages run to its end,
// each whole, the last one ending the stream.
bool AudioFileIsWhole(AudioFormat format, const QString& path);

}  // namespace orv
