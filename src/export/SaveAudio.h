#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orv {

class Dialogs;
class Voice;
class VoiceList;
struct Platform;

// What to save, with the voice, volume and rate to speak it with.
struct SaveAudioRequest {
    QString documentPath;
    QString outputFolder;
    int voiceIndex = -1;  // into the installed voices; -1 for the default voice
    int volume = 50;
    int rate = 0;
    // MP3 files this save must not replace: saved from other documents
    // earlier in the same run.
    QStringList keep;
    // Running heads, page numbers and broken words are tidied away first.
    bool tidy = false;
};

struct SaveProgress {
    QString document;
    int piece = 0;  // the piece being saved, from 1; 0 while the text is taken out
    int pieces = 0;
    double textDone = 0;  // share of the whole text synthesized, 0..1
    int mp3Written = 0;
};

struct SaveOutcome {
    QStringList mp3Files;  // the MP3 files written, in order
    QStringList problems;  // why a piece, or everything, was not saved
    bool cancelled = false;
    bool savedAll() const { return problems.isEmpty() && !cancelled && !mp3Files.isEmpty(); }
};

// Whoever runs a save: the window or the command line.
class SaveAudioHost {
public:
    virtual ~SaveAudioHost() = default;
    // The save is under way (true) or over (false).
    virtual void setBusy(bool /*busy*/) {}
    virtual void progress(const SaveProgress& /*progress*/) {}
    // Called often while a save runs: the window lets its events run here.
    virtual void keepAlive() {}
    // True once the save should stop (the window closes, Ctrl+C).
    virtual bool cancelled() const { return false; }
    // The message that ends the save.
    virtual void finished(const SaveOutcome& /*outcome*/) {}
};

// Speaks one piece of text into a WAV file with the voice, which is set to
// the voice at listIndex of the list unless that is -1. The voice speaks to
// the sound output again afterwards. Failures are reported through the
// dialogs. Returns "" when the file was completed; otherwise no file is left
// and the result says why.
// whileSpeaking is called every few milliseconds with the characters done;
// when it returns false the voice is released, which stops it.
QString RenderToWav(Dialogs& dialogs, const QString& text, const QString& wavPath,
                    std::unique_ptr<Voice>& voice, const VoiceList* voices, int listIndex,
                    const std::function<bool(int charactersDone)>& whileSpeaking = {});

// Turns the document's text into MP3 files in the output folder: file.mp3,
// file2.mp3, ... one per piece of at most 100000 characters. An MP3 file
// counts only when its encoder ended well and it took its name whole; the
// save never deletes or cuts off a file it did not make itself. Failing
// statements are reported through the dialogs under the save button's
// name and the save goes on with the next one. The reading voice in
// voiceSlot (may be null) is released, and the slot is empty afterwards.
// voiceLister gives the voice list that request.voiceIndex points into.
SaveOutcome SaveDocumentAsMp3(const Platform& platform, Dialogs& dialogs, Voice* voiceLister,
                              std::unique_ptr<Voice>* voiceSlot, const SaveAudioRequest& request,
                              SaveAudioHost& host);

// How far a save has come, for a status line: "part 2 of 5, 31% of the
// text spoken, 1 MP3 file(s) written", or "taking out the text".
QString SaveProgressSummary(const SaveProgress& progress);

// The message that ends a save in the window: "Done." when every piece was
// saved, otherwise what went wrong and what was saved.
QString SaveOutcomeMessage(const SaveOutcome& outcome);

}  // namespace orv
