/*
 * Copies shipped report definitions into the user's report folder, skipping any name already
 * there. Each failure throws a Portuguese std::runtime_error that names the target file.
 */
#include "framework/screens/shipped_reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace vnd::fw {
namespace {

[[noreturn]] void cannotInstall(const QString& path, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("Não foi possível instalar a definição de relatório \"%1\": %2.")
            .arg(path, why)
            .toStdString());
}

}  // namespace

QStringList installShippedReports(const QString& shippedFolder, const QString& reportFolder) {
    QStringList installed;
    const QFileInfoList shipped =
        QDir(shippedFolder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& definition : shipped) {
        const QString target = QDir(reportFolder).filePath(definition.fileName());
        // A file already present, edited or not, is left alone and not listed.
        if (QFileInfo::exists(target)) continue;
        // The folder is made only when a file is about to be copied; mkpath also succeeds when the
        // folder already exists.
        if (!QDir().mkpath(reportFolder))
            cannotInstall(target, QStringLiteral("a pasta não pôde ser criada"));
        QFile source(definition.filePath());
        if (!source.open(QIODevice::ReadOnly)) cannotInstall(target, source.errorString());
        // Written whole or not at all, so that a broken copy never passes for the user's file.
        QSaveFile copy(target);
        const QByteArray bytes = source.readAll();
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() ||
            !copy.commit()) {
            cannotInstall(target, copy.errorString());
        }
        // completeBaseName drops only the last suffix, so "VENDAS.json" gives "VENDAS".
        installed << definition.completeBaseName();
    }
    return installed;
}

}  // namespace vnd::fw
