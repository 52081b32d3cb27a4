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

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Definição de relatório inválida em \"%1\": %2.")
                                 .arg(path, why)
                                 .toStdString());
}

ReportLayout layoutFrom(const QJsonObject& object, const QString& path) {
    ReportLayout layout;
    layout.title = object.value(QLatin1String("title")).toString();
    layout.sql = object.value(QLatin1String("sql")).toString();
    if (layout.title.trimmed().isEmpty()) refuse(path, QStringLiteral("layout sem título"));
    for (const QJsonValue& column : object.value(QLatin1String("columns")).toArray()) {
        const QJsonObject fields = column.toObject();
        ReportColumn read{fields.value(QLatin1String("field")).toString(),
                          fields.value(QLatin1String("caption")).toString()};
        if (read.field.isEmpty())
            refuse(path, QStringLiteral("coluna sem campo em ") + layout.title);
        layout.columns.push_back(read);
    }
    return layout;
}

QJsonObject toJson(const ReportLayout& layout) {
    QJsonArray columns;
    for (const ReportColumn& column : layout.columns) {
        columns.append(QJsonObject{{QStringLiteral("field"), column.field},
                                   {QStringLiteral("caption"), column.caption}});
    }
    return QJsonObject{{QStringLiteral("title"), layout.title},
                       {QStringLiteral("sql"), layout.sql},
                       {QStringLiteral("columns"), columns}};
}

}  // namespace

QString ReportDefinition::filePath(const QString& folder, const QString& code) {
    return QDir(folder).filePath(code + QStringLiteral(".json"));
}

std::optional<ReportDefinition> ReportDefinition::load(const QString& folder, const QString& code) {
    const QString path = filePath(folder, code);
    QFile file(path);
    if (folder.isEmpty() || !file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) refuse(path, file.errorString());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) refuse(path, error.errorString());
    if (!document.isObject()) refuse(path, QStringLiteral("não é um objeto JSON"));
    ReportDefinition definition;
    definition.code = code;
    for (const QJsonValue& layout : document.object().value(QLatin1String("layouts")).toArray()) {
        definition.layouts.push_back(layoutFrom(layout.toObject(), path));
    }
    return definition;
}

void ReportDefinition::save(const QString& folder) const {
    const QString path = filePath(folder, code);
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
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 ||
        !file.commit()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
}

}  // namespace vnd::fw
