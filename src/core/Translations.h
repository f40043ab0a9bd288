// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace orv {

// The languages the user asks for, in order: QLocale::system().uiLanguages()
// (LANGUAGE, a list such as de:fr, then LC_ALL, LC_MESSAGES and LANG), or
// none when the messages' locale is C or POSIX: "LC_ALL=C orvalen" is
// English whatever LANGUAGE says, as gettext's programs are.
QStringList UserLanguages();

// The program's own words in the user's language. English is the source:
// for it, or for a language without a usable translation, nothing is
// installed and every text stays as written. Qt's own translation
// (qtbase_LANG.qm) follows, so standard dialogs and buttons match.
//
// `languages` are tried in order (UserLanguages());
// each is looked for as orvalen_LANG.qm in `folders`, first one that loads
// wins. Returns the language installed ("de", "fr_CA"), empty for none.
QString InstallTranslations(QCoreApplication& app, const QStringList& folders,
                            const QStringList& languages = UserLanguages());

// Takes back what InstallTranslations installed: texts made after it are
// English again.
void RemoveTranslations(QCoreApplication& app);

// Where the program's translations are, seen from its own folder: beside it
// in a build tree, in share/orvalen/translations when installed.
QStringList TranslationFolders(const QString& programFolder);

}  // namespace orv
