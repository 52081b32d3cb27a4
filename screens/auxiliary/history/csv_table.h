#pragma once
// A table of texts as a CSV file for spreadsheets of Brazilian locale: UTF-8 with a byte-order
// mark, fields separated by ";", a field holding ";", quotes or line breaks in double quotes
// (inner quotes doubled), lines ended by CR LF.

#include <QString>
#include <QStringList>
#include <vector>

namespace vnd::auxiliary {

QByteArray csvText(const QStringList& header, const std::vector<QStringList>& rows);

// Writes the file whole; a failure throws std::runtime_error with a Portuguese text.
void writeCsvFile(const QString& path, const QStringList& header,
                  const std::vector<QStringList>& rows);

}  // namespace vnd::auxiliary
