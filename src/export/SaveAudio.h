// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/FileUtil.h"
#include "export/EncoderPool.h"

class QSocketNotifier;

namespace orv {

class Dialogs;
class PdfTextJob;
class ToolJob;
class Voice;
class VoiceList;
class WavRenderJob;
struct PdfText;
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
    // One MP3 file per chapter of the document's outline, not per piece.
    bool chapterFiles = false;
};

struct SaveProgress {
    QString document;
    int piece = 0;       // the piece being spoken, from 1; 0 while the text is taken out
    int pieces = 0;      // pieces that give an MP3 file
    double spoken = 0;   // share of the text spoken into WAV files, 0..1
    double encoded = 0;  // share of the text encoded into MP3 files, 0..1
    // Share of the whole save done, 0..1: speaking and encoding weighed by
    // how long each takes.
    double done = 0;
    double secondsLeft = -1;  // an estimate; below 0 while there is none
    int mp3Written = 0;
};

struct SaveOutcome {
    QString document;
    QStringList mp3Files;   // the MP3 files written, in order
    QStringList problems;   // why a piece, or everything, was not saved
    QStringList notes;      // what the user should know besides (a folder made)
    qint64 characters = 0;  // of the text the document gave
    bool cancelled = false;
    bool savedAll() const { return problems.isEmpty() && !cancelled && !mp3Files.isEmpty(); }
};

// Whoever runs a save: the window or the command line.
class SaveAudioHost {
public:
    virtual ~SaveAudioHost() = default;
    // The save of a document is under way (true) or over (false).
    virtual void setBusy(bool /*busy*/) {}
    virtual void progress(const SaveProgress& /*progress*/) {}
    // True once the save should stop (the window closes, Cancel, Ctrl+C);
    // asked often while the save runs.
    virtual bool cancelled() const { return false; }
    // The message that ends the save of a document.
    virtual void finished(const SaveOutcome& /*outcome*/) {}
};

// How many encoders run at once: one per core, or fewer when requested
// (--jobs) or, without that, the environment variable ORVALEN_JOBS asks
// for fewer. Values below 1 and numbers that are not whole ask nothing.
int EncoderCount(int requested = 0);

// Saves documents as MP3 files in their output folders: file.mp3,
// file2.mp3, ... one per piece of at most 100000 characters. Each piece is
// spoken into a private WAV file and encoded from it by lame; while a piece
// is spoken, earlier ones, of this document or of those saved before it in
// the session, are encoded, up to `encoders` at once. With one encoder each
// piece is spoken and encoded before the next is spoken.
//
// The session is a job: driven by the event loop (what its extraction, its
// voice, its encoders and its tagging tell), it never waits inside a call
// and never runs the loop itself, but for add(), finish() and savedFrom(),
// which run a loop of their own for callers that wait (the command line).
//
// An MP3 file counts only when its encoder ended well and it took its name
// whole; the save never deletes or cuts off a file it did not make itself,
// nor replaces one an earlier document of the session wrote. Failing
// statements are reported through the dialogs under the save button's name
// and the save goes on with the next one.
class SaveSession : public QObject {
    Q_OBJECT

public:
    // The platform, the dialogs and every host given to enqueue() outlive
    // the session.
    SaveSession(const Platform& platform, Dialogs& dialogs, int encoders,
                QObject* parent = nullptr);
    // What still runs is stopped, and the temporary files go.
    ~SaveSession() override;

    // Queues the document and returns at once. The host hears of the
    // progress while the document is spoken, and of its end once its last
    // piece is encoded, documents in the order they were queued. The save
    // speaks with a voice of its own and leaves a reading alone: both go on
    // together. voiceLister gives the voice list that request.voiceIndex
    // points into.
    void enqueue(Voice* voiceLister, const SaveAudioRequest& request, SaveAudioHost& host);
    // Queues the document and runs the event loop until its last piece was
    // handed to an encoder, or the save stopped.
    void add(Voice* voiceLister, const SaveAudioRequest& request, SaveAudioHost& host);
    // Runs the event loop until every document's host heard of its end.
    void finish();
    // Nothing more to do: every document's host heard of its end.
    bool idle() const;
    // True once a host asked to stop or a stop signal came: every encoder
    // was ended, and nothing more is saved.
    bool stopped() const { return stopped_; }
    // The outcome of each document queued, in order; final once idle.
    const QList<SaveOutcome>& outcomes() const { return outcomes_; }
    // The document whose save wrote the MP3 file in this session, "" when
    // none did; runs the event loop while an encoder still writes it.
    QString savedFrom(const QString& mp3Path);
    // The document whose save wrote or is writing the MP3 file in this
    // session, "" when none did; never waits.
    QString writtenBy(const QString& mp3Path) const;
    // The MP3 files written whole so far, document by document and in the
    // order of their pieces: what a stop now would keep.
    QStringList finishedFiles() const;
    // Stops the save as a host's cancelled() does: every encoder is ended
    // and nothing more is saved. Returns at once; the hosts hear of their
    // ends from the event loop.
    void stop();

signals:
    // The last document queued is done; its host has heard of it.
    void becameIdle();
    // The session moved on: a step of a document was taken.
    void moved();

private:
    struct Document;
    void advance();
    void begin(Document& d);
    void textCame(const PdfText& pdf);
    void describe(Document& d);
    void prepare(Document& d);
    void speak(Document& d);
    bool rendered(Document& d);
    bool encode(Document& d);
    void spokenAll(Document& d);
    void runUntil(const std::function<bool()>& condition);
    void encodersEnded();
    void tagged(QFutureWatcher<QString>* watcher);
    void reportProgress();
    void dropRendering(Document& d);
    bool stopping();
    void stopNow();
    void ended(std::unique_ptr<EncodedPiece> piece);
    void settle(EncodedPiece& piece, const QString& tagProblem);
    void finishDocuments();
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
    Dialogs& dialogs_;
    EncoderPool encoders_;
    // Pieces whose MP3 file is being tagged, and what the tagging says.
    struct Tagging {
        std::unique_ptr<EncodedPiece> piece;
        std::unique_ptr<QFutureWatcher<QString>> tagged;
        bool dropped = false;  // the save stopped: its files go
    };
    std::vector<Tagging> tagging_;
    bool stopped_ = false;
    bool advancing_ = false;
    bool busy_ = false;  // a document was queued since the session was last idle
    QList<SaveOutcome> outcomes_;
    std::vector<std::unique_ptr<Document>> documents_;
    int finished_ = 0;                 // documents whose host heard the end
    QHash<QString, QString> written_;  // MP3 files of the session, and their documents
    std::unique_ptr<ScratchFolder> wavFolder_;
    std::map<QString, std::unique_ptr<ScratchFolder>> partFolders_;  // by output folder
    PdfTextJob* extraction_ = nullptr;
    ToolJob* describing_ = nullptr;
    ToolJob* outlining_ = nullptr;
    QSocketNotifier* stopSignal_ = nullptr;
};

// How far a save has come, for the window's status bar and the terminal
// alike: "40% done, about 3 minutes left: part 2 of 5, 62% spoken, 31%
// encoded, 1 MP3 file(s) written", or "taking out the text".
QString SaveProgressSummary(const SaveProgress& progress);

// The time a save still needs, in words a screen reader says as they are
// written: "less than a minute left", "about 3 minutes left".
QString SaveTimeLeft(double seconds);

// The message that ends a save in the window: "Done." when every piece was
// saved, otherwise what went wrong and what was saved.
QString SaveOutcomeMessage(const SaveOutcome& outcome);

}  // namespace orv
