/*
 * Builds the version text, adding the commit only when VND_COMMIT is non-empty.
 */
#include "version/version.h"

#include "version/version_commit.h"

namespace vnd {

std::string versionText() {
    std::string text = VND_VERSION;
    if (*VND_COMMIT != '\0') text += std::string(" (commit ") + VND_COMMIT + ")";
    return text;
}

}  // namespace vnd
