#pragma once

#include <QString>

namespace orv {

// The per-user settings: string values under one application file and
// section. Every write reaches the disk before it returns.
class SettingsStore {
public:
    // The file ~/.config/Pellucor.conf (or under $XDG_CONFIG_HOME).
    static QString defaultFile();

    explicit SettingsStore(QString filePath) : file_(std::move(filePath)) {}

    // The stored text, or the default when the key is absent or the file
    // cannot be read.
    QString read(const QString& key, const QString& defaultValue) const;
    // Throws Failure when the value could not be stored.
    void write(const QString& key, const QString& value);

    const QString& file() const { return file_; }

private:
    QString file_;
};

inline constexpr char kSettingsSection[] = "Orvalen";

// Numbers read leniently: the longest leading decimal number counts, text
// without one reads as 0, and the result is rounded half to even.
double LenientNumber(const QString& text);
int LenientWholeNumber(const QString& text);

}  // namespace orv
