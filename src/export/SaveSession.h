// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "document/Book.h"
#include "export/AudioFormat.h"
#include "export/EncoderPool.h"
#include "export/SaveAudioHost.h"
#include "speech/Pronunciations.h"
#include "speech/VoiceList.h"

class QSocketNotifier;

namespace orv {

class BookLoader;
class Voice;
struct Book;
struct BookFailure;
struct Platform;

// What to save, with the voice, volume and rate to speak it with.
struct SaveAudioRequest {
    QString documentPath;
    QString outputFolder;
    int voiceIndex = -1;  // into the installed voices; -1 for the default voice
    int volume = 50;
    int rate = 0;
    // Running heads, page numbers and broken words are tidied away first.
    bool tidy = false;
    NotesChoice notes = NotesChoice::ChapterEnd;  // where the notes are read
    // One file per chapter of the document's outline, not per piece (MP3)
    // or for the whole book (M4B, Opus).
    bool chapterFiles = false;
    AudioFormat format = AudioFormat::Mp3;
    // A picture for every file instead of the document's own cover; "" for
    // the document's own, when it has one.
    QString coverPath;
    // How words are to be said; null or empty: as written.
    std::shared_ptr<const PronunciationList> pronunciations;
};

// Saves documents as MP3 files in their output folders: file.mp3,
// file2.mp3, ... one per piece of at most 100000 characters. Each piece is
// spoken into a private WAV file and encoded from it by lame; while a piece
// is spoken, earlier ones, of this document or of those saved before it in
// the session, are encoded, up to `encoders` at once. With one encoder each
// piece is spoken and encoded before the next is spoken. A voice whose
// engine synthesizes several texts at once speaks as many pieces at once,
// up to one per encoder, each with a voice of its own; beside the encoders'
// WAV files there is never more than one other.
//
// The session is a job: driven by the event loop (what its book loader, its
// voice, its encoders and its tagging tell), it never waits inside a call
// and never runs the loop itself. Each document is read by a BookLoader,
// which alone knows its kind, its tools and its chapters; before that the
// session checks only for those tools and the encoder.
//
// An MP3 file counts only when its encoder ended well and it took its name
// whole; the save never deletes or cuts off a file it did not make itself,
// nor replaces one an earlier document of the session wrote. Failing
// statements are told by stepFailed() under the save button's name (the
// loader's under its own), and the save goes on with the next one.
//
// What a listener may answer with a box (a failed statement, a document's
// end) is told from the event loop after the step that found it, one at a
// time and in the order it happened: a box shown then may run the loop, and
// the save goes on meanwhile, and later words wait their turn.
class SaveSession : public QObject {
    Q_OBJECT

public:
    // The platform and every host given to enqueue() outlive the session.
    // Failing statements are told by stepFailed(), for the window or the
    // command line to show.
    SaveSession(const Platform& platform, int encoders, QObject* parent = nullptr);
    // What still runs is stopped, and the temporary files go.
    ~SaveSession() override;

    // Queues the document and returns at once. The host hears of the
    // progress while the document is spoken, and of its end once its last
    // piece is encoded, documents in the order they were queued. The save
    // speaks with a voice of its own and leaves a reading alone: both go on
    // together. voiceLister gives the voice list that request.voiceIndex
    // points into.
    void enqueue(Voice* voiceLister, const SaveAudioRequest& request, SaveAudioHost& host);
    // Nothing more to do: every document's host heard of its end.
    bool idle() const;
    // True once a host asked to stop or a stop signal came: every encoder
    // was ended, and nothing more is saved.
    bool stopped() const { return stopped_; }
    // The outcome of each document queued, in order; final once idle.
    const QList<SaveOutcome>& outcomes() const { return outcomes_; }
    // The document whose save wrote or is writing the MP3 file in this
    // session, "" when none did; never waits.
    QString writtenBy(const QString& mp3Path) const;
    // The MP3 files written whole so far, document by document and in the
    // order of their pieces: what a stop now would keep.
    QStringList finishedFiles() const;
    // Stops the save as a host's cancelled() does: every encoder is ended
    // and nothing more is saved. Returns at once; the hosts hear of their
    // ends from the event loop.
    void cancel();

signals:
    // The last document queued is done; its host has heard of it.
    void becameIdle();
    // A statement of the save failed; the save goes on with the next one.
    // Told from the event loop, in turn with the documents' ends, for the
    // window to show its box, the command line to write it.
    void stepFailed(const orv::StepFailure& failure);

private:
    struct Document;
    struct Rendering;
    struct Stream;
    void advance();
    void begin(Document& d);
    void bookCame(const Book& book);
    void bookFailed(const BookFailure& failure);
    void prepare(Document& d);
    QString readyFolder(Document& d, Statements& s);
    QString makeVoice(Document& d, Statements& s, std::optional<VoiceList>& engineVoices);
    void planPieces(Document& d, Statements& s);
    void tagPieces(Document& d, const std::optional<VoiceList>& engineVoices);
    QString makeWavFolder(Statements& s);
    void speakPieces(Document& d);
    bool startRendering(Document& d, int piece, const QString& mp3Path, bool retry);
    Voice* freeVoice(Document& d);
    bool rendered(Document& d, Rendering& r);
    QString unspokenProblem(const Document& d, int piece, const QString& result) const;
    bool encode(Document& d, Rendering& r);
    // M4B and Opus: the piece goes to its file's encoder once the pieces
    // before it did; false while it must wait.
    bool feed(Document& d, Rendering& r);
    Stream* startStream(Document& d, Rendering& r);
    Stream* streamOf(int document, int file);
    void streamEnded(Stream* stream, const QString& problem);
    // Gives the file up: its encoder, if any, ends and its own file goes.
    void loseFile(Document& d, int file);
    void dropStream(Stream* stream);
    // Takes the stream out of the session; its encoder goes from the loop.
    std::unique_ptr<Stream> takeStream(Stream* stream);
    // WAV files that encoders hold: lame's, and those fed or waiting to be.
    int encoderLoad() const;
    int firstPieceOf(const Document& d, int file) const;
    // A whole piece can go to an encoder as soon as one is free: it does not
    // wait for an earlier piece of its file.
    bool ready(const Document& d, const Rendering& r);
    // There is room to speak one more piece now.
    bool roomToSpeak(const Document& d, bool retry);
    int lastPieceOf(const Document& d, int file) const;
    void tag(std::unique_ptr<EncodedPiece> piece, AudioFormat format);
    void spokenAll(Document& d);
    void encodersEnded();
    void tagged(QFutureWatcher<QString>* watcher);
    void reportProgress();
    void dropRendering(Rendering& r);
    bool stopping();
    void stopNow();
    void ended(std::unique_ptr<EncodedPiece> piece);
    // The file takes its name, or its problem is noted: encodeProblem is
    // why its encoder gave no file, "" when it did.
    void settle(EncodedPiece& piece, const QString& encodeProblem, const QString& tagProblem);
    void finishDocuments();
    // What a listener may answer with a box, told in turn from the loop.
    struct Telling {
        std::optional<StepFailure> failure;  // a statement that failed,
        int document = -1;                   // or the end of this document
    };
    void tellLater(Telling telling);
    void tellNext();
    void tellEnd(int document);
    void measure(Document& document);
    void report(Document& document);
    Document* speaking();
    // An encoder, or the tagging after it, still writes this MP3 file.
    bool writing(const QString& mp3Path) const;
    // The private WAV file of a document's piece.
    QString wavPath(const Document& d, int piece) const;
    // The folder of this run's unfinished MP3 files in the output folder
    // (made at the first, after taking away what runs that were killed left
    // there); "" with the reason when it cannot be made.
    QString partFolder(const QString& outputFolder, QString* reason);
    // The files being tagged go once their tagging is done, whole as they
    // are, and their pieces no longer count.
    void dropTagged();

    const Platform& platform_;
    EncoderPool encoders_;
    Statements::FailureSink handUp_;  // a failing statement goes up as stepFailed()
    // Pieces whose MP3 file is being tagged, and what the tagging says.
    struct Tagging {
        std::unique_ptr<EncodedPiece> piece;
        std::unique_ptr<QFutureWatcher<QString>> tagged;
        bool dropped = false;  // the save stopped: its files go
    };
    std::vector<Tagging> tagging_;
    std::vector<std::unique_ptr<Stream>> streams_;
    bool stopped_ = false;
    bool busy_ = false;  // a document was queued since the session was last idle
    QList<SaveOutcome> outcomes_;
    std::vector<std::unique_ptr<Document>> documents_;
    int finished_ = 0;                 // documents whose end is known (told or waiting to be)
    int told_ = 0;                     // documents whose host heard the end
    std::deque<Telling> tellings_;     // waiting their turn, oldest first
    bool telling_ = false;             // one is on its way or being told
    QHash<QString, QString> written_;  // MP3 files of the session, and their documents
    std::unique_ptr<ScratchFolder> wavFolder_;
    std::map<QString, std::unique_ptr<ScratchFolder>> partFolders_;  // by output folder
    BookLoader* loader_ = nullptr;
    QSocketNotifier* stopSignal_ = nullptr;
};

}  // namespace orv
