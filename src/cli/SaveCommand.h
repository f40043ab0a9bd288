// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QStringList>
#include <memory>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "export/SaveSession.h"

namespace orv {

class BatchReport;
class ConsoleSaveHost;
class Voice;

// --save-mp3: saves each document as MP3 files, with one set of encoders
// for all of them: while one document is spoken, the pieces of those before
// it are still being encoded. A document is handed to the save session
// when the session begins the one before it, so a document that cannot be
// saved, or need not be, is said in its turn.
class SaveCommand : public Command {
    Q_OBJECT

public:
    SaveCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~SaveCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    bool readList();
    bool chooseVoice();
    void feedLater();
    void feed();
    bool mightBeWritten(const QString& mp3Path) const;
    bool refused(const QString& file, const QString& firstMp3);
    bool skipped(const QString& file, const SaveAudioRequest& request, const QString& firstMp3);
    void failed(const QString& file, const QString& reason);
    void documentEnded(const SaveOutcome& outcome);
    void maybeEnd();

    CommandLine command_;
    QStringList files_;
    int next_ = 0;    // the next of files_ to look at
    int queued_ = 0;  // documents handed to the session
    int ended_ = 0;   // of those, the ones whose end was told
    int failures_ = 0;
    int skipped_ = 0;
    bool feedPending_ = false;
    SaveAudioRequest base_;
    std::unique_ptr<BatchReport> report_;
    std::unique_ptr<Voice> voiceLister_;
    std::unique_ptr<ConsoleSaveHost> host_;
    std::unique_ptr<SaveSession> session_;
    QStringList unended_;              // base names of the documents queued, not yet ended
    QHash<QString, QString> given_;    // documents as saved, and as the command line named them
    QHash<QString, QString> written_;  // MP3 files the run wrote, and their documents
    // The first MP3 file of each document skipped, and the document: a later
    // document of that name must not save over what was kept.
    QHash<QString, QString> kept_;
};

}  // namespace orv
