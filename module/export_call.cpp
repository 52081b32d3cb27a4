/*
 * Wraps each export's body. It checks that a Qt GUI application exists and that the call comes on
 * its thread, then runs the body under the hourglass. The outcome is mapped to a VND_ code, and
 * any error text is kept in one file-level string.
 */
#include "module/export_call.h"

#include <QApplication>
#include <QThread>
#include <exception>
#include <string>

#include "gateway/abort.h"
#include "module/vnd08600.h"

namespace vnd::module {
namespace {

// The pointer lastError returns stays valid until the next runExport clears or replaces this
// string.
std::string lastErrorText;

// The hourglass for the lifetime of the object, so that the cursor comes back on every way out.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

int failWith(std::string text) {
    lastErrorText = std::move(text);
    return VND_ERRO;
}

}  // namespace

int runExport(const std::function<void()>& body) noexcept {
    lastErrorText.clear();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return failWith("O módulo precisa da aplicação gráfica do sistema em execução.");
    }
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        return failWith("O módulo só pode ser chamado pela linha de execução da interface.");
    }
    try {
        Hourglass hourglass;
        body();
        return VND_OK;
    } catch (const Abort&) {
        return VND_CANCELADO;
    } catch (const std::exception& error) {
        return failWith(error.what());
    } catch (...) {
        return failWith("Erro inesperado.");
    }
}

const char* lastError() noexcept { return lastErrorText.c_str(); }

}  // namespace vnd::module
