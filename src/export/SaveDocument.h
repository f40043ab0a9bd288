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

#include "document/Book.h"
#include "document/Chapters.h"
#include "export/ChapterFiles.h"
#include "export/Id3Tags.h"
#include "export/SaveSession.h"
#include "export/WavRenderJob.h"
#include "speech/Voice.h"

namespace orv {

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
    qint64 speaking = 0;     // of the piece being spoken, so far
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
    bool byChapter = false;             // the pieces are its chapters
    QVector<FileTags> pieceTags;        // by piece, from 0
    QVector<MarkPlace> renderingMarks;  // of the piece being spoken
    int next = 1;                       // the piece to speak next, from 1
    std::unique_ptr<Voice> voice;
    std::optional<VoiceList> voices;
    std::unique_ptr<WavRenderJob> rendering;  // the piece being spoken
    int renderingPiece = 0;
    bool renderingEnded = false;  // and how it went
    QString renderingResult;
    QString mp3Path;                 // of the piece being spoken or waiting for an encoder
    bool retried = false;            // spoken again once the encoders freed the disk
    bool waitingForEncoder = false;  // its WAV file is whole
};

}  // namespace orv
