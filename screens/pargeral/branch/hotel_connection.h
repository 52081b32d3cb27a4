#pragma once
// How the hotel's database connection string is shown: its password hidden.

#include <QString>

namespace vnd::screens {

// Every character after "Password=" up to the next ";" (or the end) becomes "*"; a text
// without the marker is returned unchanged.
QString maskedConnectionString(const QString& connectionString);

}  // namespace vnd::screens
