#pragma once
// Runs a report layout: its query on the host's database with the values of its parameters,
// and the rows laid out as a printable document (the layout's title, a table of its columns,
// the row count).

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "framework/screens/report_definition.h"

class QTextDocument;

namespace vnd::fw {

// Values of a report's query parameters, by upper-case name.
using ReportParameters = std::map<QString, QString>;

// The parameters a query text names (":NAME", upper-cased), each once, in order of first use;
// text inside quotes and "::" casts are not parameters.
QStringList reportParameterNames(const QString& sql);

// The document of the layout's rows. Numbers are written in the default locale's format.
// A parameter without a value binds as an empty text; a query the database refuses throws
// LookupError.
std::unique_ptr<QTextDocument> buildReportDocument(const ReportLayout& layout,
                                                   const ReportParameters& parameters);

}  // namespace vnd::fw
