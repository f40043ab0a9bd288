// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/Translations.h"

namespace orv {
namespace {

QString Said() {
    return QCoreApplication::translate("Orvalen", "Document file path");
}

// The first of the user's languages with a translation that loads wins;
// English, or nothing usable, leaves every text as written.
TEST(TranslationsTest, TheFirstLanguageWithAUsableTranslationIsInstalled) {
    QCoreApplication& app = *QCoreApplication::instance();
    QTemporaryDir broken;
    QFile garbage(broken.filePath(QStringLiteral("orvalen_de.qm")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a translation");
    garbage.close();
    const QStringList folders{broken.path(), QStringLiteral(ORVALEN_PROGRAM_DIR "/nowhere"),
                              QStringLiteral(ORVALEN_PROGRAM_DIR "/translations")};

    for (const QStringList& english :
         {QStringList{QStringLiteral("C")},
          QStringList{QStringLiteral("en-GB"), QStringLiteral("fr")},
          QStringList{QStringLiteral("it"), QStringLiteral("pt-BR")}, QStringList{}}) {
        EXPECT_EQ(InstallTranslations(app, folders, english), QString())
            << english.join(u':').toStdString();
        EXPECT_EQ(Said(), QStringLiteral("Document file path"));
    }

    // A Canadian French user gets French; the broken German file is passed
    // over for the good one in a later folder.
    EXPECT_EQ(InstallTranslations(app, folders, {QStringLiteral("it"), QStringLiteral("fr-CA")}),
              QStringLiteral("fr"));
    EXPECT_EQ(Said(), QStringLiteral("Chemin du fichier document"));
    // Qt's own words follow the program's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    RemoveTranslations(app);
    EXPECT_EQ(Said(), QStringLiteral("Document file path"));

    EXPECT_EQ(InstallTranslations(app, {broken.path()}, {QStringLiteral("de")}), QString());
    EXPECT_EQ(InstallTranslations(app, folders, {QStringLiteral("de-AT"), QStringLiteral("fr")}),
              QStringLiteral("de"));
    EXPECT_EQ(Said(), QStringLiteral("Pfad der Dokumentdatei"));
    RemoveTranslations(app);
    EXPECT_EQ(Said(), QStringLiteral("Document file path"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace orv
