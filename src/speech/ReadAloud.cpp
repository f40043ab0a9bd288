// Reading the text aloud: one button starts a reading, then pauses and
// resumes it; its caption is the reading's whole state.

#include "speech/ReadAloud.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "app/ErrorReport.h"
#include "app/Failure.h"
#include "app/Form1.h"
#include "app/Locators.h"
#include "speech/SpVoice.h"

namespace orv {

namespace {

const QString kStartReading = QStringLiteral("Start Reading");
const QString kPause = QStringLiteral("Pause");
const QString kResume = QStringLiteral("Resume");

// A directory lookup for a normal file: folders and hidden files do not count.
bool NormalFileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

SpVoice& Required(const std::unique_ptr<SpVoice>& voice) {
    if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
    return *voice;
}

}  // namespace

QStringList SplitText(const QString& text, qint32 size) {
    if (size < 1) throw Failure(QLatin1String(errors::kInvalidArgument));
    // Rounded to the nearest whole number, a half to the even one.
    const double quotient = static_cast<double>(text.size()) / size + 1.0;
    double count = std::floor(quotient);
    const double fraction = quotient - count;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(count, 2.0) != 0.0)) count += 1.0;

    QStringList pieces;
    pieces.reserve(static_cast<qsizetype>(count));
    qsizetype position = 0;
    for (qint64 i = 0; i < static_cast<qint64>(count); ++i) {
        pieces.append(text.mid(position, size));  // "" once nothing remains
        position = std::min<qsizetype>(position + size, text.size());
    }
    return pieces;
}

void Form1::PushButton2_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton2_Click));

    if (s.test(100, [&] { return Text1->text().isEmpty(); })) return;
    if (s.test(102, [&] { return !NormalFileExists(Text1->text()); })) return;

    if (s.test(104, [&] { return PushButton2->text() == kResume; })) {
        s.run(106, [&] { Required(Voice).Resume(); });
        s.run(108, [&] { PushButton2->setText(kPause); });
        return;
    }
    if (s.test(110, [&] { return PushButton2->text() == kPause; })) {
        s.run(148, [&] { Required(Voice).Pause(); });
        s.run(150, [&] { PushButton2->setText(kResume); });
        return;
    }

    s.run(114, [&] { PushButton2->setText(kPause); });
    s.run(116, [&] { setMousePointer(pointer::Hourglass); });
    QString text;
    s.run(118, [&] { text = Text2->toPlainText(); });
    if (s.test(120, [&] { return text.isEmpty(); })) return;

    // Releasing the previous voice stops what it was still saying.
    s.run(122, [&] {
        Voice.reset();
        Voice = std::make_unique<SpVoice>(platform().speech, platform().audio);
    });
    if (s.test(124, [&] { return comboListIndex() != -1; })) {
        s.run(126, [&] {
            if (!EnumVoice) throw Failure(QLatin1String(errors::kObjectNotSet));
            const SpObjectTokens tokens = EnumVoice->GetVoices(QString(), QString());
            Required(Voice).setVoice(tokens.Item(comboListIndex()));
        });
    }
    s.run(128, [&] { Required(Voice).setVolume(Slider1->value()); });
    s.run(130, [&] { Required(Voice).setRate(Slider2->value()); });

    QStringList pieces;
    s.run(132, [&] { pieces = SplitText(text, kPieceSize); });
    // 134 .. 146: a click or an edit may run between the pieces; each piece
    // goes to whatever voice is current then.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        s.run(136, [&] { QCoreApplication::processEvents(); });
        s.run(144, [&] { Required(Voice).Speak(pieces[i], speakflags::Async); });
    }
}

void Form1::Text2_Change() {
    PushButton2->setText(kStartReading);
}

void Form1::wireSpeech() {
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
    connect(Text2, &QPlainTextEdit::textChanged, this, [this] { Text2_Change(); });
}

}  // namespace orv
