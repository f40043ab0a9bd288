#include "support/Fakes.h"

#include <QDir>
#include <QSettings>

#include "core/ErrorReport.h"

namespace orv::test {

Dialogs::Answer FakeDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                     Icon icon) {
    messages.append({text, title, buttons, icon});
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString FakeDialogs::openFile(const FileDialogState& state) {
    fileDialogs.append(state);
    if (fileAnswers.empty()) return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakeDialogs::saveFile(const FileDialogState& state) {
    return openFile(state);
}

QString FakeDialogs::browseForFolder(const QString& title) {
    folderTitles.append(title);
    if (folderAnswers.empty()) return {};
    const QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

QVector<FakeDialogs::Message> FakeDialogs::errors() const {
    QVector<Message> result;
    for (const Message& m : messages) {
        if (m.title == QLatin1String(kApplicationErrorTitle)) result.append(m);
    }
    return result;
}

FakeSpeechEngine::FakeSpeechEngine() {
    auto voice = [](const char* id, const char* name, QStringList languages) {
        return VoiceInfo{QLatin1String(id), QLatin1String(name), std::move(languages)};
    };
    voiceList = {
        voice("roa/fr", "French", {QStringLiteral("fr-fr"), QStringLiteral("fr")}),
        voice("gmw/en", "English_(Great_Britain)", {QStringLiteral("en-gb"), QStringLiteral("en")}),
        voice("gmw/de", "German", {QStringLiteral("de")})};
}

void FakeSpeechEngine::synthesize(const QString& text, const SynthesisParams& params,
                                  const PcmSink& sink) {
    if (beforeSynthesis) beforeSynthesis();
    spoken.append(text);
    spokenWith.append(params);
    const qint16 amplitude = static_cast<qint16>(100 * params.volume);
    QVector<qint16> chunk(samplesPerChar);
    for (QChar c : text) {
        for (int i = 0; i < samplesPerChar; ++i) {
            chunk[i] =
                c.isSpace() ? 0 : static_cast<qint16>(((i / 8) % 2) ? amplitude : -amplitude);
        }
        if (!sink(chunk.constData(), chunk.size())) return;
    }
}

TempPlatform::TempPlatform() {
    QDir().mkpath(programFolder());
}

Platform TempPlatform::platform() {
    Platform p;
    p.dialogs = &dialogs;
    p.desktop = &desktop;
    p.random = &random;
    p.speech = &speech;
    p.programFolder = programFolder();
    p.settingsFile = settingsFile();
    return p;
}

QString TempPlatform::stored(const QString& key) const {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Orvalen"));
    return settings.value(key).toString();
}

void TempPlatform::store(const QString& key, const QString& value) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Orvalen"));
    settings.setValue(key, value);
}

bool TempPlatform::hasStored(const QString& key) const {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Orvalen"));
    return settings.contains(key);
}

}  // namespace orv::test
