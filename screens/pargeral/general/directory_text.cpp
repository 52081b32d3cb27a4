/*
 * Helpers for directory text: one tests for a leading drive such as "C:\" (any letter, either
 * case), the other makes sure a directory ends with a separator.
 */
#include "screens/pargeral/general/directory_text.h"

namespace vnd::screens {

bool startsWithDrive(const QString& directory) {
    if (directory.size() < 3) return false;
    const QChar drive = directory[0].toUpper();
    return drive >= QLatin1Char('A') && drive <= QLatin1Char('Z') &&
           directory[1] == QLatin1Char(':') && directory[2] == QLatin1Char('\\');
}

QString withTrailingSeparator(const QString& directory) {
    if (directory.endsWith(QLatin1Char('\\')) || directory.endsWith(QLatin1Char('/'))) {
        return directory;
    }
    // The added separator follows the text: "C:/dados" becomes "C:/dados/", while "dados" or
    // "C:\dados" get a backslash.
    const bool slashesOnly =
        directory.contains(QLatin1Char('/')) && !directory.contains(QLatin1Char('\\'));
    return directory + (slashesOnly ? QLatin1Char('/') : QLatin1Char('\\'));
}

}  // namespace vnd::screens
