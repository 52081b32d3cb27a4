/*
 * Builds the one offscreen QApplication of a test program on the first call; later calls find it
 * already made.
 */
#include <QApplication>

#include "offscreen_application.h"

namespace vnd::fw::test_support {

void ensureApplication() {
    // These are static because Qt needs argc and argv to stay valid for as long as the application
    // lives.
    static int argc = 1;
    static char name[] = "framework_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QApplication* const app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace vnd::fw::test_support
