#pragma once
// How a connection string is shown on screen and in print: its password hidden.

#include <QString>

namespace vnd::fw {

// Every character after "Password=" (in any letter case, as connection strings take their
// keys) up to the next ";" (or the end) becomes "*"; a text without the marker is returned
// unchanged.
QString maskedConnectionString(const QString& connectionString);

}  // namespace vnd::fw
