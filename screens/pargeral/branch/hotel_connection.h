#pragma once
// How the hotel's database connection string is shown: its password hidden.

#include <QString>

namespace vnd::screens {

// Every character after "Password=" (in any letter case, as connection strings take their
// keys) up to the next ";" (or the end) becomes "*"; a text without the marker is returned
// unchanged.
QString maskedConnectionString(const QString& connectionString);

}  // namespace vnd::screens
