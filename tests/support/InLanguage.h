// SPDX-License-Identifier: GPL-3.0-or-later
// The program's translation into one language for as long as the object
// lives, so that a check failing half-way cannot leave the binary's other
// tests in German.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/Translations.h"

namespace orv::test {

class InLanguage {
public:
    explicit InLanguage(const char* language)
        : installed_(InstallTranslations(*QCoreApplication::instance(),
                                         {QStringLiteral(ORVALEN_PROGRAM_DIR "/translations")},
                                         {QLatin1String(language)})) {}
    ~InLanguage() { RemoveTranslations(*QCoreApplication::instance()); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
    // The language installed, empty when its translation was not found.
    const QString& installed() const { return installed_; }

private:
    QString installed_;
};

}  // namespace orv::test
