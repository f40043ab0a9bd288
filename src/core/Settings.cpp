// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "core/Failure.h"

namespace orv {

QString SettingsStore::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Pellucor.conf");
}

// Each read opens the file anew, so it sees whatever an earlier write() has already synced; a file
// that cannot be read yields the default rather than an error.
QString SettingsStore::read(const QString& key, const QString& defaultValue) const {
    QSettings settings(file_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return defaultValue;
    settings.beginGroup(QLatin1String(kSettingsSection));
    const QVariant value = settings.value(key);
    // Only an absent key gives the default: a key stored with an empty value is valid and reads
    // back as "".
    if (!value.isValid()) return defaultValue;
    return value.toString();
}

bool SettingsStore::contains(const QString& key) const {
    QSettings settings(file_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return false;
    settings.beginGroup(QLatin1String(kSettingsSection));
    return settings.contains(key);
}

void SettingsStore::write(const QString& key, const QString& value) {
    // The folder is made first so the sync has somewhere to write; mkpath's own result is not
    // checked, and a failure to create it surfaces through the status check after sync().
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kSettingsSection));
    settings.setValue(key, value);
    settings.endGroup();
    // A fresh QSettings per write and an explicit sync: the value is on disk
    // before the handler goes on, and a failed write is seen here.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw Failure(
            QCoreApplication::translate("Orvalen", "Could not save the setting \"%1\" to %2")
                .arg(key, file_));
    }
}

// Traced: "  -3.7abc" skips the spaces, keeps the sign, reads "3", the dot and "7", stops at 'a'
// and converts "-3.7"; "5." converts just "5"; "abc", "" and "-." have no digits and read as 0.
double LenientNumber(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
    int digits = i - digitsStart;
    if (i < n && text[i] == QLatin1Char('.')) {
        const int fracStart = ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
        digits += i - fracStart;
        // Steps back onto the dot so the slice ends before it.
        if (i == fracStart) --i;  // a lone dot is not part of the number
    }
    if (digits == 0) return 0.0;
    return text.mid(start, i - start).toDouble();
}

int LenientWholeNumber(const QString& text) {
    // nearbyint follows the current rounding mode, round-to-nearest by default: "2.5" gives 2,
    // "3.5" gives 4, "-0.5" gives 0.
    const double rounded = std::nearbyint(LenientNumber(text));  // ties to even
    // Checked before the cast, because converting a double outside int's range is undefined
    // behaviour.
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min()) {
        throw Failure(QStringLiteral("Overflow"));
    }
    return static_cast<int>(rounded);
}

// Returned unrounded, so a stored "1.9" reads as 1.9 and the caller decides how to use it.
double RememberedChoices::voiceIndex() const {
    return LenientNumber(store_.read(QLatin1String(keys::VoiceIndex), QStringLiteral("0")));
}

bool RememberedChoices::voiceIndexStored() const {
    return store_.contains(QLatin1String(keys::VoiceIndex));
}

QString RememberedChoices::voiceId() const {
    return store_.read(QLatin1String(keys::VoiceId), QString());
}

int RememberedChoices::volume() const {
    return LenientWholeNumber(
        store_.read(QLatin1String(keys::Volume), QString::number(kVolumeRange.initial)));
}

int RememberedChoices::rate() const {
    return LenientWholeNumber(
        store_.read(QLatin1String(keys::Rate), QString::number(kRateRange.initial)));
}

QString RememberedChoices::outputFolder(const QString& fallback) const {
    return store_.read(QLatin1String(keys::OutputFolder), fallback);
}

QString RememberedChoices::notes() const {
    return store_.read(QLatin1String(keys::Notes), QStringLiteral("chapter end"));
}

bool RememberedChoices::tidyText() const {
    // Only an exact "1" turns this on; "true", " 1" or "2" read as off.
    return store_.read(QLatin1String(keys::TidyText), QStringLiteral("0")) == QLatin1String("1");
}

bool RememberedChoices::chapterFiles() const {
    return store_.read(QLatin1String(keys::ChapterFiles), QStringLiteral("0")) ==
           QLatin1String("1");
}

QString RememberedChoices::saveFormat() const {
    // Trimmed and lowered, so a stored " MP3 " reads as "mp3".
    return store_.read(QLatin1String(keys::SaveFormat), QStringLiteral("mp3")).trimmed().toLower();
}

QString RememberedChoices::pdfPath() const {
    return store_.read(QLatin1String(keys::PdfPath), QString());
}

}  // namespace orv
