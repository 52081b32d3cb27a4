/*
 * Encodes a table of texts as CSV bytes and writes them to a file. appendLine adds one encoded
 * line to a growing buffer. csvText starts the buffer with the UTF-8 byte-order mark, then adds
 * the header and each row in order. writeCsvFile writes that buffer through a QSaveFile.
 */
#include "screens/auxiliary/history/csv_table.h"

#include <QSaveFile>
#include <stdexcept>

namespace vnd::auxiliary {

namespace {

void appendLine(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ';';
        const QString& field = fields[i];
        // Only these four characters force quotes: 1;2 goes out as "1;2", a"b goes out as "a""b",
        // and any other field, including an empty one, goes out bare.
        const bool quoted = field.contains(QLatin1Char(';')) || field.contains(QLatin1Char('"')) ||
                            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
        if (!quoted) {
            out += field.toUtf8();
            continue;
        }
        QString inner = field;
        inner.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += '"' + inner.toUtf8() + '"';
    }
    out += "\r\n";
}

}  // namespace

QByteArray csvText(const QStringList& header, const std::vector<QStringList>& rows) {
    QByteArray out("\xEF\xBB\xBF");
    appendLine(out, header);
    for (const QStringList& row : rows) appendLine(out, row);
    return out;
}

void writeCsvFile(const QString& path, const QStringList& header,
                  const std::vector<QStringList>& rows) {
    // The file is replaced only once it is written whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csvText(header, rows)) < 0 ||
        !file.commit()) {
        throw std::runtime_error("Não foi possível gravar o arquivo " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

}  // namespace vnd::auxiliary
