#pragma once
// The text a report prints for one value of a column: the value hidden when the column is
// secret, its translation when the column lists its values, its format when it has one, the
// number in the Brazilian form otherwise.

#include <QString>

#include "framework/screens/report_definition.h"
#include "gateway/value.h"

namespace vnd::fw {

// Shown for a secret that is set.
inline const QString kHiddenSecret = QStringLiteral("********");

QString reportValueText(const ReportColumn& column, const Value& value);

}  // namespace vnd::fw
