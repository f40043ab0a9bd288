// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace orv {

// The kinds of audio file a save writes. MP3 pieces with ID3 chapter marks,
// as saves always were; M4B (AAC in MP4) and Opus, one file for the book or
// one per chapter, each with a chapter list that audiobook players read.
enum class AudioFormat { Mp3, M4b, Opus };

// "mp3", "m4b", "opus": the name --format takes and the settings keep.
QString FormatName(AudioFormat format);
// The format of that name (any case); nothing for another name.
std::optional<AudioFormat> FormatNamed(const QString& name);
// The file name's extension, without its dot: "mp3", "m4b", "opus".
QString FormatExtension(AudioFormat format);
// What the window's choice says of it: "MP3", "M4B audiobook", "Opus".
QString FormatCaption(AudioFormat format);
// The same caption in the user's language, for the messages of a save.
QString TranslatedFormatCaption(AudioFormat format);
// The program in the program folder that encodes it: lame, ffmpeg, opusenc.
QString EncoderTool(AudioFormat format);
// The encoder's role for messages: "the MP3 encoder", "the M4B encoder", ...
QString EncoderRole(AudioFormat format);
// The Debian package that brings the encoder: lame, ffmpeg, opus-tools.
QString EncoderPackage(AudioFormat format);
// True when one file may hold the whole book (its pieces fed one after the
// other into one encoder): M4B and Opus. MP3 files hold one piece each.
bool HoldsWholeBook(AudioFormat format);

}  // namespace orv
