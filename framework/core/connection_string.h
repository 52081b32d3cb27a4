#pragma once
// Connection strings of key=value pairs separated by ";" ("Provider=X;Data Source=Y").
// A value holding ";" or "=" or surrounding blanks is written between double quotes, with any
// double quote inside doubled.

#include <QList>
#include <QPair>
#include <QString>

namespace vnd::fw {

using ConnectionPairs = QList<QPair<QString, QString>>;

// The pairs in order; empty parts are skipped, a part without "=" is a key with an empty
// value. Keys and unquoted values are trimmed.
ConnectionPairs parseConnectionString(const QString& text);
QString composeConnectionString(const ConnectionPairs& pairs);

}  // namespace vnd::fw
