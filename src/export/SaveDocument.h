// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a save session keeps of each document it saves; for the session's
// own files.

#include <QElapsedTimer>
#include <QMap>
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
#include "export/WavRenderJob.h"
#include "speech/Voice.h"

namespace orv {

// A piece spoken into its WAV file by one of its document's voices, then
// waiting for an encoder once the file is whole.
struct SaveSession::Rendering {
    int piece = 0;  // from 1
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
    QVector<PlannedFile> pieces;
    bool byChapter = false;       // the pieces are its chapters
    QVector<FileTags> pieceTags;  // by piece, from 0
    int next = 1;                 // the piece to speak next, from 1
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
