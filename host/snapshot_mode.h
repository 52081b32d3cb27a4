#pragma once
// vnd-host --snapshot DIR: opens the main screen in a 1366x768 window, writes a picture of
// every page (screen_pictures.h), then opens the parameter report and writes a picture of it and
// of the first page of each of its layouts (report_pictures.h), and ends. Dialogs are answered by
// script, so the run never waits for a user: an error shown while a page opens makes that page
// fail.

#include <QString>

namespace vnd::host {

class HostMainWindow;

// Installs the scripted dialogs and the window's wait animation, then takes the pictures.
// Returns the exit status: 0 when every picture was written, 1 otherwise. Writes the files
// written to standard output and the failures to standard error.
int runSnapshot(HostMainWindow& window, const QString& directory);

}  // namespace vnd::host
