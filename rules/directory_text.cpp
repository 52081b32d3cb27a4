#include "rules/directory_text.h"

namespace vnd::rules {

bool startsWithDrive(std::string_view directory) {
    if (directory.size() < 3) return false;
    const char drive = directory[0];
    const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    return letter && directory[1] == ':' && directory[2] == '\\';
}

std::string withTrailingSeparator(std::string_view directory) {
    std::string ending(directory);
    if (directory.ends_with('\\') || directory.ends_with('/')) return ending;
    // So "D:/xml" becomes "D:/xml/", while "C:\a/b", mixing both, gets a backslash.
    const bool slashesOnly = directory.find('/') != std::string_view::npos &&
                             directory.find('\\') == std::string_view::npos;
    return ending + (slashesOnly ? '/' : '\\');
}

}  // namespace vnd::rules
