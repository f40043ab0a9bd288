// SPDX-License-Identifier: GPL-3.0-or-later
// The tags and whole-file checks of every format a save writes, each
// format's own in a file of its own.

#include "export/AudioFileTags.h"

#include <QCoreApplication>
#include "export/SavedParts.h"
#include "export/TagWriting.h"

namespace orv {

// Chooses the writer for the format. Each writer returns "" on success and a problem text
// otherwise.
QString WriteFileTags(AudioFormat format, const QString& path, const AudioTags& tags,
                      const FileTags& file) {
    switch (format) {
        case AudioFormat::Mp3:
            return WriteId3Tags(path, tags, file);
        case AudioFormat::M4b:
            return WriteMp4Tags(path, tags, file);
        case AudioFormat::Opus:
            return WriteOpusTags(path, tags, file);
    }
    // Reached only for a value outside the three formats. It is reported as a tag problem of the
    // file, not as a crash or a silent success.
    return TagProblem(path, QCoreApplication::translate("Orvalen", "the format is unknown"));
}

std::optional<SavedTags> ReadFileTags(AudioFormat format, const QString& path) {
    switch (format) {
        case AudioFormat::Mp3:
            return ReadId3Tags(path);
        case AudioFormat::M4b:
            return ReadMp4Tags(path);
        case AudioFormat::Opus:
            return ReadOpusTags(path);
    }
    // An unknown format reads as tags that say nothing of a save.
    return std::nullopt;
}

bool AudioFileIsWhole(AudioFormat format, const QString& path) {
    switch (format) {
        case AudioFormat::Mp3:
            return MpegAudioIsWhole(path);
        case AudioFormat::M4b:
            return Mp4IsWhole(path);
        case AudioFormat::Opus:
            return OggOpusIsWhole(path);
    }
    // An unknown format is never reported as whole.
    return false;
}

}  // namespace orv
