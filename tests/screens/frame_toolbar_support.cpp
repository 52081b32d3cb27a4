/*
 * Gives gtest a printer for ToolbarActions that names all eight flags, so a failed comparison
 * shows which action differs.
 */
#include "frame_toolbar_support.h"

namespace vnd::screens {

void PrintTo(const ToolbarActions& a, std::ostream* os) {
    *os << "{include " << a.include << ", change " << a.change << ", remove " << a.remove
        << ", search " << a.search << ", reload " << a.reload << ", cancel " << a.cancel
        << ", confirm " << a.confirm << ", navigate " << a.navigate << "}";
}

}  // namespace vnd::screens
