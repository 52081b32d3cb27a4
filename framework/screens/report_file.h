#pragma once
// Saving a report document to a file, in the format its suffix names: .pdf, .html (or .htm),
// .odt or .txt. A PDF has the pages of a printed report (A4, header and footer).

#include <QString>

#include "framework/screens/report_document.h"


namespace vnd::fw {

// Writes the whole file or nothing: an unknown suffix or a failed write throws
// std::runtime_error with a Portuguese text, and an older file of that name is then kept.
void saveReportFile(const ReportDocument& document, const QString& path);

}  // namespace vnd::fw
