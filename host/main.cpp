// vnd-host: logs in with the given host values, loads the module and opens its main screen in
// an MDI main window (or, with --snapshot, writes pictures of the main screen and of the parameter
// report and ends).

#include <QApplication>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/core/dialogs.h"
#include "framework/core/host_values.h"
#include "framework/core/qt_dialogs.h"
#include "framework/core/wait_animation.h"
#include "framework/screens/shipped_reports.h"
#include "host/application_identity.h"
#include "host/brazilian_locale.h"
#include "host/host_login.h"
#include "host/host_main_window.h"
#include "host/host_options.h"
#include "host/module_library.h"
#include "host/snapshot_mode.h"
#include "host/wait_overlay.h"

namespace {

// A start that cannot go on: said on standard error and, on a desktop, in an error box.
int refuseStart(const QString& text, bool unattended) {
    std::cerr << "vnd-host: " << text.toStdString() << '\n';
    if (!unattended) vnd::fw::ShowError(text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto read = vnd::host::readHostOptions(argc, argv);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const auto& options = std::get<vnd::host::HostOptions>(read);
    const bool unattended = !options.snapshotDir.isEmpty();

    QApplication app(argc, argv);
    vnd::host::identifyApplication();
    if (!vnd::host::useBrazilianPortuguese(app)) {
        std::cerr << "vnd-host: traduções do Qt para pt_BR não encontradas; instale "
                     "qt6-translations-l10n.\n";
    }
    vnd::fw::setDialogs(std::make_shared<vnd::fw::QtDialogs>());

    std::optional<vnd::host::ModuleLibrary> module;
    try {
        vnd::fw::setHostValues(vnd::host::login(options));
        module.emplace(options.modulePath.isEmpty() ? vnd::host::ModuleLibrary::defaultPath()
                                                    : options.modulePath);
    } catch (const std::exception& error) {
        return refuseStart(QString::fromUtf8(error.what()), unattended);
    }

    // Pictures show the layouts as shipped, not those a user's report folder holds: without
    // --reports, an unattended run reads them from a folder of its own.
    QTemporaryDir snapshotReports;
    if (unattended && options.reportDir.isEmpty()) {
        vnd::fw::HostValues values = vnd::fw::hostValues();
        values.reportDirectory = snapshotReports.path();
        vnd::fw::setHostValues(values);
    }
    // A report folder that cannot take the shipped layouts does not stop the desktop: the
    // report screens then say which definition they miss.
    try {
        vnd::fw::installShippedReports(QStringLiteral(":/reports"),
                                       vnd::fw::hostValues().reportDirectory);
    } catch (const std::runtime_error& error) {
        std::cerr << "vnd-host: " << error.what() << '\n';
    }

    vnd::host::HostMainWindow window(*module);
    if (unattended) return vnd::host::runSnapshot(window, options.snapshotDir);

    vnd::fw::setWaitAnimation(std::make_shared<vnd::host::WaitOverlay>(&window));
    window.showWhereLeft();
    window.openSalesParameters();
    return QApplication::exec();
}
