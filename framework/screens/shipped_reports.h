#pragma once
// The report definitions that ship with the programs are copied into the user's report folder
// (the host's --reports) when it holds none for their code. A file already there is never
// replaced: layouts the user edited survive an upgrade.

#include <QString>
#include <QStringList>

namespace vnd::fw {

// Copies each "<code>.json" of `shippedFolder` (a folder or a resource path such as
// ":/reports") that `reportFolder` lacks, creating the folder when needed, and returns the codes
// copied. A file that cannot be written throws std::runtime_error (Portuguese); what was
// copied before it stays.
QStringList installShippedReports(const QString& shippedFolder, const QString& reportFolder);

}  // namespace vnd::fw
