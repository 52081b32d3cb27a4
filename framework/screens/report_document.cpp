/*
 * Builds a report document from a layout. It finds the ":NAME" parameters in the query text, binds
 * them and opens the query. The rows then become HTML: either one table with a header row and a
 * record count, or one block per row with caption and value pairs grouped by section. Each value
 * goes through reportValueText, with a name from another field beside it when the column names
 * one. The HTML is set on a new ReportDocument, which also carries the title, the build time and
 * the operator for the page headers.
 */
#include "framework/screens/report_document.h"

#include <QDateTime>
#include <QRegularExpression>

#include "framework/core/lookup_query.h"
#include "framework/screens/report_values.h"

namespace vnd::fw {
namespace {

bool startsName(QChar c) { return c.isLetter() || c == u'_'; }
bool inName(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A layout with no columns shows every field of the query in field order, each captioned by its
// own field name.
std::vector<ReportColumn> columnsOf(const ReportLayout& layout, const DataPacket& rows) {
    if (!layout.columns.empty()) return layout.columns;
    std::vector<ReportColumn> all;
    for (const FieldDef& field : rows.fields) {
        ReportColumn column;
        column.field = QString::fromStdString(field.name);
        all.push_back(column);
    }
    return all;
}

QString captionOf(const ReportColumn& column) {
    return column.caption.isEmpty() ? column.field : column.caption;
}

// The value of the current row, with the name beside it when the column has one.
QString shownValue(const TADOIBQuery& query, const ReportColumn& column) {
    QString shown = reportValueText(column, query.FieldValue(column.field));
    if (!column.beside.isEmpty()) {
        const QString name = query.FieldText(column.beside);
        if (!name.isEmpty()) shown += QStringLiteral(" - ") + name;
    }
    return shown;
}

QString tableHtml(TADOIBQuery& query, const std::vector<ReportColumn>& columns) {
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const ReportColumn& column : columns)
        html += QStringLiteral("<th>%1</th>").arg(captionOf(column).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    // Walks every row from the first, so the query's cursor ends past the last row.
    for (query.First(); !query.Eof(); query.Next()) {
        html += QStringLiteral("<tr>");
        for (const ReportColumn& column : columns)
            html += QStringLiteral("<td>%1</td>").arg(shownValue(query, column).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    // The count is the query's RecordCount, not a tally of the rows walked.
    return html + QStringLiteral("</table><p>%1 registro(s)</p>").arg(query.RecordCount());
}

// The heading with each "{FIELD}" replaced by the field's text in the current row.
QString headingOf(const TADOIBQuery& query, const QString& heading) {
    // Placeholders are braces around a name that starts with a letter or an underscore, so "{1}"
    // or "{a-b}" stay as typed. For the heading "Cliente {CDCLI}", with "42" as the text of CDCLI,
    // the result is "Cliente 42".
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(heading)) {
        // Copies the text between the previous match and this one, then the field's text in place
        // of the placeholder.
        text += heading.mid(from, match.capturedStart() - from);
        text += query.FieldText(match.captured(1));
        from = match.capturedEnd();
    }
    return text + heading.mid(from);
}

// Caption and value pairs, two a line, under the heading of each section in column order; a
// section's heading is set apart from the pairs above it by space and a grey band.
QString blockHtml(const TADOIBQuery& query, const ReportLayout& layout,
                  const std::vector<ReportColumn>& columns, bool newPage) {
    QString html = QStringLiteral("<h3%1>%2</h3>")
                       .arg(newPage ? QStringLiteral(" style=\"page-break-before: always\"")
                                    : QString(),
                            headingOf(query, layout.heading).toHtmlEscaped());
    // section is the section of the open table, inLine counts the pairs on its current line (0 to
    // 2), and open tells whether a table is started.
    QString section;
    int inLine = 0;
    bool open = false;
    const auto close = [&] {
        if (!open) return;
        // A line left with one pair gets two empty cells, so every line has four cells.
        if (inLine == 1) html += QStringLiteral("<td></td><td></td>");
        html += QStringLiteral("</tr></table>");
        open = false;
        inLine = 0;
    };
    for (const ReportColumn& column : columns) {
        // A new table starts at the first column and at each change of section. Columns of one
        // section that are not adjacent make separate tables: sections A, A, B, A give three
        // tables.
        if (!open || column.section != section) {
            close();
            section = column.section;
            if (!section.isEmpty())
                html += QStringLiteral("<h4 style=\"margin-top: 12px; margin-bottom: 4px; "
                                       "background-color: #e0e0e0\">%1</h4>")
                            .arg(section.toHtmlEscaped());
            html += QStringLiteral(
                "<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr>");
            open = true;
        } else if (inLine == 2) {
            html += QStringLiteral("</tr><tr>");
            inLine = 0;
        }
        html += QStringLiteral("<td width=\"28%\"><b>%1</b></td><td width=\"22%\">%2</td>")
                    .arg(captionOf(column).toHtmlEscaped(),
                         shownValue(query, column).toHtmlEscaped());
        ++inLine;
    }
    // Ends the last table, which the loop leaves open.
    close();
    return html;
}

QString recordsHtml(TADOIBQuery& query, const ReportLayout& layout,
                    const std::vector<ReportColumn>& columns) {
    QString html;
    bool first = true;
    for (query.First(); !query.Eof(); query.Next()) {
        // Only blocks after the first get the page break, so the first block follows the title on
        // the first page.
        html += blockHtml(query, layout, columns, layout.pagePerBlock && !first);
        first = false;
    }
    return html;
}

}  // namespace

QStringList reportParameterNames(const QString& sql) {
    QStringList names;
    QChar quote;
    // Scans one character at a time. quote holds the open quote character, and is null outside
    // quotes.
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql[at];
        if (!quote.isNull()) {
            // Inside quotes everything up to the matching quote is skipped. A doubled quote closes
            // and reopens, so the scan stays inside the quoted text.
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && at + 1 < sql.size() && sql[at + 1] == u':') {
            // Skips both colons, so the name after a cast is not taken as a parameter.
            ++at;  // a cast, as in "x::text"
        } else if (c == u':' && at + 1 < sql.size() && startsName(sql[at + 1])) {
            qsizetype end = at + 1;
            while (end < sql.size() && inName(sql[end])) ++end;
            // Names are upper-cased before the duplicate check: "a = :cod and b = :Cod" gives the
            // single name "COD".
            const QString name = sql.mid(at + 1, end - at - 1).toUpper();
            if (!names.contains(name)) names.append(name);
            // Resumes after the name, since the loop's increment lands on end.
            at = end - 1;
        }
    }
    return names;
}

std::unique_ptr<ReportDocument> buildReportDocument(const ReportLayout& layout,
                                                    const ReportParameters& parameters,
                                                    const QString& operatorName) {
    TADOIBQuery query(layout.sql);
    // Every named parameter is bound. One absent from the map binds as an empty text.
    for (const QString& name : reportParameterNames(layout.sql)) {
        const auto given = parameters.find(name);
        query.setParam(name, given == parameters.end() ? QString() : given->second);
    }
    query.Open();
    // Columns are taken after the query is opened, so that with no layout columns they come from
    // the query's fields.
    const std::vector<ReportColumn> columns = columnsOf(layout, query.packet());

    QString html = QStringLiteral("<h2>%1</h2>").arg(layout.title.toHtmlEscaped());
    // An empty result prints kNoRecords for both kinds of layout.
    if (query.IsEmpty()) {
        html += QStringLiteral("<p>%1</p>").arg(kNoRecords);
    } else if (layout.kind == ReportKind::Record) {
        html += recordsHtml(query, layout, columns);
    } else {
        html += tableHtml(query, columns);
    }

    auto document = std::make_unique<ReportDocument>();
    document->title = layout.title;
    // Stamps the moment the document is built, as dd/MM/yyyy HH:mm.
    document->printedAt = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    document->operatorName = operatorName;
    document->setMetaInformation(QTextDocument::DocumentTitle, layout.title);
    document->setHtml(html);
    return document;
}

}  // namespace vnd::fw
