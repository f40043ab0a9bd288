// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a save session keeps of each document it saves; for the session's
// own files.

#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "document/Book.h"
#include "document/Chapters.h"
#include "export/ChapterFiles.h"
#include "export/Id3Tags.h"
#include "export/SaveSession.h"
#include "export/StreamEncoder.h"
#include "export/WavRenderJob.h"
#include "speech/Voice.h"

namespace orv {

// A piece spoken into its WAV file by one of its document's voices, then
// waiting for an encoder once the file is whole.
struct SaveSession::Rendering {
    int piece = 0;  // from 1
    int file = 0;   // from 0, into Document::files
    QString mp3Path;
    QVector<MarkPlace> marks;           // of its chapters
    std::unique_ptr<WavRenderJob> job;  // while it speaks
    Voice* voice = nullptr;             // that speaks it
    qint64 speaking = 0;                // characters synthesized so far
    bool ended = false;                 // and how it went
    QString result;
    bool retried = false;  // spoken again once the encoders freed the disk
    bool besides = false;  // another piece was spoken beside it
    bool whole = false;    // its WAV file is whole
    // Once whole: where each text's sound starts, and its length, in samples.
    QVector<qint64> textStarts;
    qint64 samples = 0;
};

// An M4B or Opus file being encoded from its pieces' WAV files, fed to its
// encoder in their order as they are spoken.
struct SaveSession::Stream {
    int document = 0;
    int file = 0;       // from 0
    int nextPiece = 0;  // the piece it takes next, from 1
    int lastPiece = 0;
    QString partPath;    // what the encoder writes, in the output folder
    QString path;        // what that file becomes once it is whole
    QString scratch;     // the encoder's own folder, in the temporary folder
    qint64 samples = 0;  // of the pieces handed to it
    qint64 characters = 0;
    qint64 taken = 0;            // characters of the pieces whose sound went in
    QVector<qsizetype> lengths;  // of the pieces handed to it and not yet taken, oldest first
    QVector<ChapterMark> marks;
    bool finished = false;  // told its last piece
    std::unique_ptr<StreamEncoder> encoder;
};

struct SaveSession::Document {
    // Queued, its book being loaded, its pieces being spoken, every piece
    // spoken (or the save gave up).
    enum class Stage { Queued, Loading, Speaking, Spoken };
    Stage stage = Stage::Queued;
    int index = 0;  // into outcomes_
    SaveAudioHost* host = nullptr;
    SaveAudioRequest request;
    Voice* voiceLister = nullptr;
    QString outputFolder;
    SaveProgress progress;
    QElapsedTimer clock;
    qint64 total = 0;        // characters of the text
    qint64 spoken = 0;       // of the pieces spoken or passed over
    qint64 speaking = 0;     // of the pieces being spoken, so far
    qint64 encoded = 0;      // of the pieces whose MP3 file was written
    int encoding = 0;        // pieces being encoded
    bool spokenAll = false;  // every piece was spoken, or the save gave up
    bool cancelled = false;
    QMap<int, QString> written;       // the MP3 files, by piece
    QMap<int, QStringList> problems;  // by piece; 0 for the document as a whole
    QStringList notes;
    AudioTags tags;  // what its MP3 files are tagged with

    // What the loader made of the document, until its pieces are planned.
    std::optional<Book> book;
    QString outlineProblem;  // why its outline failed; "" when it did not

    // While its pieces are spoken.
    QString baseName;
    QString bookText;
    QVector<Chapter> chapters;  // placed in bookText
    // The files it is saved into, and the pieces spoken for them: for MP3
    // the same, each file one piece; for M4B and Opus a file of one piece
    // or more, fed into one encoder in their order.
    QVector<PlannedFile> files;
    QVector<PlannedFile> pieces;
    QVector<int> fileOf;         // by piece, from 0: its file, from 0
    QSet<int> lostFiles;         // files given up: their pieces are passed over
    bool byChapter = false;      // the files are its chapters
    QVector<FileTags> fileTags;  // by file, from 0
    int next = 1;                // the piece to speak next, from 1
    std::unique_ptr<Voice> voice;
    // Voices like the first, for pieces spoken beside its own.
    std::vector<std::unique_ptr<Voice>> moreVoices;
    int renders = 1;  // pieces spoken at once
    std::optional<VoiceList> voices;
    // Pieces being spoken or waiting for an encoder, by piece.
    std::vector<std::unique_ptr<Rendering>> renderings;
    // Pieces that found the temporary folder full, to be spoken again once
    // the encoders freed it, by piece.
    QVector<int> retries;
};

}  // namespace orv
