#pragma once
// The offscreen Qt application of a widget test program.

namespace vnd::fw::test_support {

// Creates the application once per program. It is never destroyed: Qt cannot tear an
// application down after main has returned.
void ensureApplication();

// Declared first in a fixture, so that the application exists before its widgets.
struct Application {
    Application() { ensureApplication(); }
};

}  // namespace vnd::fw::test_support
