#pragma once

#include <QString>

namespace orv {

class Dialogs;

// The folder the user picks, without a trailing separator (except "/"), or
// "" when the user cancels.
QString BrowseForFolder(Dialogs& dialogs, const QString& title);

// The folder with exactly one trailing "/".
QString WithTrailingSeparator(const QString& folder);

}  // namespace orv
