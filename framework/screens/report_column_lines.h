#pragma once
// The columns of a report layout as the designer edits them: one a line,
//   FIELD|Caption|secao=Section|formato=date|sigilo=all|nome=NAMEFIELD|valores=S:Sim;N:Não
// where everything after the field is optional and the named parts come in any order.

#include <QString>
#include <vector>

#include "framework/screens/report_definition.h"

namespace vnd::fw {

QString columnLines(const std::vector<ReportColumn>& columns);

// The columns of the text; empty lines are skipped. A line that cannot be read (an unknown
// part, a part without "=", a value without ":", an unknown format or secret) throws
// std::runtime_error naming the line's number and field.
std::vector<ReportColumn> readColumnLines(const QString& text);

}  // namespace vnd::fw
