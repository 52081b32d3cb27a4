#include "framework/screens/report_document.h"

#include <QLocale>
#include <QTextDocument>

#include "framework/core/lookup_query.h"

namespace vnd::fw {
namespace {

bool startsName(QChar c) { return c.isLetter() || c == u'_'; }
bool inName(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString cellText(const Value& value) {
    if (const auto* real = std::get_if<double>(&value))
        return QLocale().toString(*real, 'f', QLocale::FloatingPointShortest);
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return QLocale().toString(qlonglong(*whole));
    if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    return {};
}

std::vector<ReportColumn> columnsOf(const ReportLayout& layout, const DataPacket& rows) {
    if (!layout.columns.empty()) return layout.columns;
    std::vector<ReportColumn> all;
    for (const FieldDef& field : rows.fields)
        all.push_back({QString::fromStdString(field.name), {}});
    return all;
}

}  // namespace

QStringList reportParameterNames(const QString& sql) {
    QStringList names;
    QChar quote;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql[at];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && at + 1 < sql.size() && sql[at + 1] == u':') {
            ++at;  // a cast, as in "x::text"
        } else if (c == u':' && at + 1 < sql.size() && startsName(sql[at + 1])) {
            qsizetype end = at + 1;
            while (end < sql.size() && inName(sql[end])) ++end;
            const QString name = sql.mid(at + 1, end - at - 1).toUpper();
            if (!names.contains(name)) names.append(name);
            at = end - 1;
        }
    }
    return names;
}

std::unique_ptr<QTextDocument> buildReportDocument(const ReportLayout& layout,
                                                   const ReportParameters& parameters) {
    TADOIBQuery query(layout.sql);
    for (const QString& name : reportParameterNames(layout.sql)) {
        const auto given = parameters.find(name);
        query.setParam(name, given == parameters.end() ? QString() : given->second);
    }
    query.Open();
    const std::vector<ReportColumn> columns = columnsOf(layout, query.packet());

    QString html =
        QStringLiteral("<h2>%1</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
            .arg(layout.title.toHtmlEscaped());
    for (const ReportColumn& column : columns) {
        html +=
            QStringLiteral("<th>%1</th>")
                .arg((column.caption.isEmpty() ? column.field : column.caption).toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    for (query.First(); !query.Eof(); query.Next()) {
        html += QStringLiteral("<tr>");
        for (const ReportColumn& column : columns) {
            html += QStringLiteral("<td>%1</td>")
                        .arg(cellText(query.FieldValue(column.field)).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>%1 registro(s)</p>").arg(query.RecordCount());

    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, layout.title);
    document->setHtml(html);
    return document;
}

}  // namespace vnd::fw
