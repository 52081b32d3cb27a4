/*
 * Loads the module with dlopen and looks up exports by name with dlsym. The constructor refuses a
 * library without VndUltimoErro, so call can always fetch the module's text when an export returns
 * a code other than VND_OK or VND_CANCELADO. defaultPath prefers the copy beside the build tree
 * over the installed folder.
 */
#include "host/module_library.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "module/vnd08600.h"

namespace vnd::host {
namespace {

constexpr char libraryName[] = "libvnd08600.so";

void* resolve(void* handle, const char* name) {
    dlerror();
    return dlsym(handle, name);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const QString& path) {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's
    // text instead of at a later call. RTLD_LOCAL keeps the module's symbols from libraries loaded
    // afterwards.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        throw ModuleError("Não foi possível carregar o módulo \"" + path.toStdString() +
                          "\": " + dlerror());
    }
    lastError_ = reinterpret_cast<const char* (*)()>(resolve(handle_, "VndUltimoErro"));
    if (!lastError_) {
        throw ModuleError("O arquivo \"" + path.toStdString() +
                          "\" não é o módulo de Parâmetros de Vendas.");
    }
}

ExportResult ModuleLibrary::call(const char* name) const {
    auto* entry = reinterpret_cast<int (*)()>(resolve(handle_, name));
    if (!entry) {
        return {ExportResult::Status::Failed,
                QStringLiteral("O módulo não tem a função %1.").arg(QLatin1String(name))};
    }
    switch (entry()) {
        case VND_OK:
            return {ExportResult::Status::Done, {}};
        case VND_CANCELADO:
            return {ExportResult::Status::Cancelled, {}};
        // Any other return code, for example VND_ERRO, is a failure carrying the module's kept
        // text.
        default:
            return {ExportResult::Status::Failed, QString::fromUtf8(lastError_())};
    }
}

QString ModuleLibrary::defaultPath() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString inBuildTree = here.filePath(QStringLiteral("../module/") + libraryName);
    if (QFileInfo::exists(inBuildTree)) return QDir::cleanPath(inBuildTree);
    return QDir::cleanPath(
        here.filePath(QStringLiteral(VND_INSTALLED_MODULE_DIR "/") + libraryName));
}

}  // namespace vnd::host
