/*
 * Reads and writes the JSON definition file of one report code, and checks each column's format
 * and secret against the accepted values. load parses the whole file into layouts and columns and
 * throws at the first bad one, with a message that names the file. save writes back only the
 * attributes that are set, and QSaveFile replaces the old file only once the new one is complete.
 * Keys the reader does not know are ignored and missing keys read as empty, so files written
 * before an attribute existed still load.
 */
#include "framework/screens/report_definition.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <stdexcept>

namespace vnd::fw {
namespace {

// The empty string in both lists lets a column with no format or no secret pass. "decimals:n" is
// checked separately because its number varies.
const QStringList kFormats{QString(), QStringLiteral("date"), QStringLiteral("time"),
                           QStringLiteral("time:seconds")};
const QStringList kSecrets{QString(), QStringLiteral("all"), QStringLiteral("password")};

// "decimals:2" gives 2 places and passes. "decimals:" and "decimals:x" fail the number conversion,
// and "decimals:11" fails the 0 to 10 range.
bool isDecimalsFormat(const QString& format) {
    if (!format.startsWith(QLatin1String("decimals:"))) return false;
    bool number = false;
    const int places = format.mid(9).toInt(&number);
    return number && places >= 0 && places <= 10;
}

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Definição de relatório inválida em \"%1\": %2.")
                                 .arg(path, why)
                                 .toStdString());
}

// A missing key, or a value that is not a string, reads as an empty string, which the callers
// treat as not set.
QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

ReportColumn columnFrom(const QJsonObject& fields) {
    ReportColumn read{.field = text(fields, "field"),
                      .caption = text(fields, "caption"),
                      .section = text(fields, "section"),
                      .values = {},
                      .format = text(fields, "format"),
                      .secret = text(fields, "secret"),
                      .beside = text(fields, "beside")};
    // A "values" entry that is not an object gives no pairs. A shown text that is not a string
    // becomes empty.
    const QJsonObject values = fields.value(QLatin1String("values")).toObject();
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        read.values[entry.key()] = entry.value().toString();
    return read;
}

ReportLayout layoutFrom(const QJsonObject& object, const QString& path) {
    ReportLayout layout;
    layout.title = text(object, "title");
    layout.sql = text(object, "sql");
    // A title made only of spaces is refused just like a missing one.
    if (layout.title.trimmed().isEmpty()) refuse(path, QStringLiteral("layout sem título"));
    const QString kind = text(object, "kind");
    // A missing kind, or "table", keeps the default Table; any other text is refused. heading and
    // pagePerBlock are read whatever the kind.
    if (kind == QLatin1String("record")) {
        layout.kind = ReportKind::Record;
    } else if (!kind.isEmpty() && kind != QLatin1String("table")) {
        refuse(path, QStringLiteral("tipo \"%1\" desconhecido em %2").arg(kind, layout.title));
    }
    layout.heading = text(object, "heading");
    layout.pagePerBlock = object.value(QLatin1String("pagePerBlock")).toBool();
    for (const QJsonValue& column : object.value(QLatin1String("columns")).toArray()) {
        ReportColumn read = columnFrom(column.toObject());
        // A column without a field is refused before columnProblem, which does not look at the
        // field.
        if (read.field.isEmpty())
            refuse(path, QStringLiteral("coluna sem campo em ") + layout.title);
        if (const QString problem = columnProblem(read); !problem.isEmpty())
            refuse(path, QStringLiteral("coluna %1 de %2: %3").arg(read.field, layout.title, problem));
        layout.columns.push_back(std::move(read));
    }
    return layout;
}

QJsonObject toJson(const ReportColumn& column) {
    // The field and caption are always written, even when empty. The other attributes are written
    // only when set, and columnFrom reads them back as empty when absent.
    QJsonObject object{{QStringLiteral("field"), column.field},
                       {QStringLiteral("caption"), column.caption}};
    const auto optional = [&object](const char* key, const QString& value) {
        if (!value.isEmpty()) object.insert(QLatin1String(key), value);
    };
    optional("section", column.section);
    optional("format", column.format);
    optional("secret", column.secret);
    optional("beside", column.beside);
    if (!column.values.empty()) {
        QJsonObject values;
        for (const auto& [stored, shown] : column.values) values.insert(stored, shown);
        object.insert(QStringLiteral("values"), values);
    }
    return object;
}

QJsonObject toJson(const ReportLayout& layout) {
    QJsonArray columns;
    for (const ReportColumn& column : layout.columns) columns.append(toJson(column));
    QJsonObject object{{QStringLiteral("title"), layout.title},
                       {QStringLiteral("sql"), layout.sql},
                       {QStringLiteral("columns"), columns}};
    // A table layout is written without kind, heading and pagePerBlock, so it reads back with the
    // default kind, an empty heading and false.
    if (layout.kind == ReportKind::Record) {
        object.insert(QStringLiteral("kind"), QStringLiteral("record"));
        object.insert(QStringLiteral("heading"), layout.heading);
        object.insert(QStringLiteral("pagePerBlock"), layout.pagePerBlock);
    }
    return object;
}

}  // namespace

QString columnProblem(const ReportColumn& column) {
    // Format is checked first, so a column with both a bad format and a bad secret reports only
    // the format.
    if (!kFormats.contains(column.format) && !isDecimalsFormat(column.format))
        return QStringLiteral("formato \"%1\" desconhecido").arg(column.format);
    if (!kSecrets.contains(column.secret))
        return QStringLiteral("sigilo \"%1\" desconhecido").arg(column.secret);
    return {};
}

QString ReportDefinition::filePath(const QString& folder, const QString& code) {
    // The code is used as given, so the folder "relatorios" and the code "Vnd086" give
    // "relatorios/Vnd086.json".
    return QDir(folder).filePath(code + QStringLiteral(".json"));
}

std::optional<ReportDefinition> ReportDefinition::load(const QString& folder, const QString& code) {
    const QString path = filePath(folder, code);
    QFile file(path);
    // An empty folder or a missing file means there is no definition, not an error. Testing the
    // folder first keeps an empty folder from resolving the path against the working directory.
    if (folder.isEmpty() || !file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) refuse(path, file.errorString());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Invalid JSON and a top level that is not an object both throw with the file's path in the
    // message.
    if (error.error != QJsonParseError::NoError) refuse(path, error.errorString());
    if (!document.isObject()) refuse(path, QStringLiteral("não é um objeto JSON"));
    ReportDefinition definition;
    // The code comes from the argument; the file's "code" entry is not read. A missing "layouts"
    // array gives a definition with no layouts.
    definition.code = code;
    for (const QJsonValue& layout : document.object().value(QLatin1String("layouts")).toArray()) {
        definition.layouts.push_back(layoutFrom(layout.toObject(), path));
    }
    return definition;
}

void ReportDefinition::save(const QString& folder) const {
    const QString path = filePath(folder, code);
    // mkpath also succeeds when the folder already exists. An empty folder is refused instead of
    // writing relative to the working directory.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta de relatórios \"%1\".")
                .arg(folder)
                .toStdString());
    }
    QJsonArray layoutList;
    for (const ReportLayout& layout : layouts) layoutList.append(toJson(layout));
    const QJsonObject object{{QStringLiteral("code"), code},
                             {QStringLiteral("layouts"), layoutList}};
    QSaveFile file(path);
    // The checks stop at the first step that fails, and errorString describes that step. Without
    // commit() the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 ||
        !file.commit()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
}

}  // namespace vnd::fw
