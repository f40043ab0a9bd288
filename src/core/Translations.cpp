// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv {

namespace {

// Marks the translators this program installed, so they alone are removed.
constexpr char kOwnTranslator[] = "orvalenTranslator";

// "fr-Latn-CA" is looked for as fr_Latn_CA, fr_CA, then fr.
QStringList FileLanguages(const QString& language) {
    // The tag comes first with its hyphens turned into underscores, then QLocale's own name for
    // it, then its bare language code. removeDuplicates keeps the first of each, so the most
    // specific name is always tried first.
    QStringList names{QString(language).replace(u'-', u'_')};
    const QLocale locale(language);
    names << locale.name() << QLocale::languageToCode(locale.language());
    names.removeDuplicates();
    return names;
}

// Empty, C and POSIX count as English, as does any tag QLocale reads as English (en_GB too) or as
// the C locale.
bool IsEnglish(const QString& language) {
    const QLocale locale(language);
    return language.isEmpty() || language == u'C' || language == QLatin1String("POSIX") ||
           locale.language() == QLocale::English || locale.language() == QLocale::C;
}

QTranslator* Load(QCoreApplication& app, const QString& file) {
    if (!QFileInfo(file).isFile()) return nullptr;
    // The translator is a child of app, so it lives with the application, and its object name lets
    // RemoveTranslations find it.
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kOwnTranslator));
    // A broken file is passed over as a missing one.
    if (!translator->load(file) || translator->isEmpty()) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace

QStringList UserLanguages() {
    QString messages = qEnvironmentVariable("LC_ALL");
    if (messages.isEmpty()) messages = qEnvironmentVariable("LC_MESSAGES");
    if (messages.isEmpty()) messages = qEnvironmentVariable("LANG");
    // This is checked before uiLanguages, which would still honour LANGUAGE.
    if (messages == u'C' || messages == QLatin1String("POSIX")) return {};
    return QLocale::system().uiLanguages();
}

QString InstallTranslations(QCoreApplication& app, const QStringList& folders,
                            const QStringList& languages) {
    // The order of the loops makes a more specific file name in any folder beat a less specific
    // one.
    for (const QString& language : languages) {
        // English is the program's own: wanted before any other, it wins.
        if (IsEnglish(language)) return QString();
        for (const QString& name : FileLanguages(language)) {
            for (const QString& folder : folders) {
                QTranslator* own =
                    Load(app, QDir(folder).filePath(QStringLiteral("orvalen_%1.qm").arg(name)));
                // Qt's file is sought only once the program's own file has loaded, so a language
                // without one gets neither.
                if (!own) continue;
                // Qt's words go under the program's, which may say better.
                const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
                // Qt's file is tried for the variants of the name that loaded, in Qt's
                // translations folder; finding none is no failure.
                for (const QString& qtName : FileLanguages(name)) {
                    if (QTranslator* qt = Load(
                            app,
                            QDir(qtFolder).filePath(QStringLiteral("qtbase_%1.qm").arg(qtName)))) {
                        QCoreApplication::installTranslator(qt);
                        break;
                    }
                }
                // The program's file is installed last because Qt searches the translator
                // installed last first, so its wording wins.
                QCoreApplication::installTranslator(own);
                // This returns the file name variant that loaded, not the requested tag.
                return name;
            }
        }
    }
    return QString();
}

void RemoveTranslations(QCoreApplication& app) {
    // Only direct children carrying the marker are removed, so translators installed by others
    // stay.
    for (QTranslator* translator : app.findChildren<QTranslator*>(QLatin1String(kOwnTranslator),
                                                                  Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QStringList TranslationFolders(const QString& programFolder) {
    const QDir folder(programFolder);
    // cleanPath resolves the relative parts of the path set at build time.
    return {folder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(folder.filePath(QStringLiteral(ORVALEN_TRANSLATIONS_FROM_PROGRAM)))};
}

}  // namespace orv
