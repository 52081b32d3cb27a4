/*
 * Converts report columns to and from the text the layout designer edits, one column per line.
 * columnLines writes the field, then the caption when anything follows it, then each non-empty
 * named part in a fixed order. readColumnLines splits each line on '|', splits the values on ';'
 * and ':', and throws at the first line it cannot read. A round trip loses leading and trailing
 * spaces, and it breaks on any text that contains '|' or ';', or a stored code that contains ':'.
 */
#include "framework/screens/report_column_lines.h"

#include <QStringList>
#include <stdexcept>

namespace vnd::fw {
namespace {

// Every reading error passes through here, so the message names the line, counted from 1, and its
// field, e.g. "Linha 3 (CDFILIAL) das colunas: ...".
[[noreturn]] void refuse(int line, const QString& field, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("Linha %1 (%2) das colunas: %3.").arg(line).arg(field, why).toStdString());
}

// Pairs come out in the map's key order, so {S:Sim, N:Não} gives "N:Não;S:Sim". An empty map gives
// an empty string, which the named-part writer then leaves out.
QString valuesText(const std::map<QString, QString>& values) {
    QStringList entries;
    for (const auto& [stored, shown] : values) entries << stored + u':' + shown;
    return entries.join(u';');
}

}  // namespace

QString columnLines(const std::vector<ReportColumn>& columns) {
    QStringList lines;
    for (const ReportColumn& column : columns) {
        QStringList parts{column.field};
        // The caption slot is written, even when empty, whenever a named part follows, because the
        // reader always takes the second part as the caption. A column with only a field is
        // written as the bare field.
        if (!column.caption.isEmpty() || !column.section.isEmpty() || !column.format.isEmpty() ||
            !column.secret.isEmpty() || !column.beside.isEmpty() || !column.values.empty()) {
            parts << column.caption;
        }
        const auto named = [&parts](const char* key, const QString& value) {
            if (!value.isEmpty()) parts << QLatin1String(key) + u'=' + value;
        };
        named("secao", column.section);
        named("formato", column.format);
        named("sigilo", column.secret);
        named("nome", column.beside);
        named("valores", valuesText(column.values));
        lines << parts.join(u'|');
    }
    return lines.join(u'\n');
}

std::vector<ReportColumn> readColumnLines(const QString& text) {
    std::vector<ReportColumn> columns;
    const QStringList lines = text.split(u'\n');
    for (int at = 0; at < lines.size(); ++at) {
        // Skipped lines still count, so the number in a message matches the line in the editor.
        const int number = at + 1;
        const QStringList parts = lines[at].split(u'|');
        ReportColumn column;
        column.field = parts[0].trimmed();
        // A line without a field is skipped only when it has no other parts: blank lines pass, but
        // "|Título" is refused.
        if (column.field.isEmpty()) {
            if (parts.size() > 1) refuse(number, QStringLiteral("sem campo"), QStringLiteral("informe o campo"));
            continue;
        }
        if (parts.size() > 1) column.caption = parts[1].trimmed();
        for (int part = 2; part < parts.size(); ++part) {
            // The key is the text before the first '=' and the value is everything after it, so
            // "sigilo=a=b" gives the value "a=b".
            const QString key = parts[part].section(u'=', 0, 0).trimmed();
            const QString value = parts[part].section(u'=', 1).trimmed();
            if (!parts[part].contains(u'=')) {
                refuse(number, column.field,
                       QStringLiteral("\"%1\" não é da forma nome=valor").arg(parts[part].trimmed()));
            } else if (key == QLatin1String("secao")) {
                column.section = value;
            } else if (key == QLatin1String("formato")) {
                column.format = value;
            } else if (key == QLatin1String("sigilo")) {
                column.secret = value;
            } else if (key == QLatin1String("nome")) {
                column.beside = value;
            } else if (key == QLatin1String("valores")) {
                // Empty entries from doubled or trailing ';' are skipped. A repeated code
                // overwrites the earlier one. Splitting at the first ':' lets the shown text
                // contain ':'.
                for (const QString& entry : value.split(u';', Qt::SkipEmptyParts)) {
                    if (!entry.contains(u':')) {
                        refuse(number, column.field,
                               QStringLiteral("o valor \"%1\" não é da forma código:texto").arg(entry));
                    }
                    column.values[entry.section(u':', 0, 0)] = entry.section(u':', 1);
                }
            } else {
                refuse(number, column.field, QStringLiteral("\"%1\" desconhecido").arg(key));
            }
        }
        // This is the same check that loading a file applies, so the designer cannot produce a
        // column the loader would refuse.
        if (const QString problem = columnProblem(column); !problem.isEmpty())
            refuse(number, column.field, problem);
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace vnd::fw
