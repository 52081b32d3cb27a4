#include "framework/controls/event_boundary.h"

#include <QString>
#include <QtGlobal>
#include <exception>

#include "framework/core/dialogs.h"
#include "gateway/abort.h"

namespace vnd::fw {
namespace {

void report(const QString& text) {
    try {
        ShowError(text);
    } catch (const std::exception& e) {
        // Showing failed too (no dialog service): the log is the last place left.
        qWarning("%s (%s)", qUtf8Printable(text), e.what());
    }
}

}  // namespace

bool runGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Erro inesperado."));
    }
    return false;
}

}  // namespace vnd::fw
