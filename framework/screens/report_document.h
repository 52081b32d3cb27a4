#pragma once
// Runs a report layout: its query on the host's database with the values of its parameters,
// and the rows laid out as a printable document. A table layout prints its title, a table of
// its columns and the row count; a record layout prints each row as a block (report_definition.h).
// A query that answers no row prints kNoRecords in place of the rows.

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <map>
#include <memory>

#include "framework/screens/report_definition.h"

namespace vnd::fw {

// Values of a report's query parameters, by upper-case name.
using ReportParameters = std::map<QString, QString>;

inline const QString kNoRecords = QStringLiteral("Nenhum registro encontrado.");

// A report ready for its devices: the text, and what the header of every printed page shows.
class ReportDocument : public QTextDocument {
public:
    QString title;
    QString printedAt;  // "dd/MM/yyyy HH:mm"
    QString operatorName;
};

// The parameters a query text names (":NAME", upper-cased), each once, in order of first use;
// text inside quotes and "::" casts are not parameters.
QStringList reportParameterNames(const QString& sql);

// The document of the layout's rows, printed by `operatorName` now. Values are written as
// report_values.h says. A parameter without a value binds as an empty text; a query the
// database refuses (one that would write included: the lookup connection only reads) throws
// LookupError.
std::unique_ptr<ReportDocument> buildReportDocument(const ReportLayout& layout,
                                                    const ReportParameters& parameters,
                                                    const QString& operatorName);

}  // namespace vnd::fw
