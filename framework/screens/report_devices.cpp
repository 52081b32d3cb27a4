/*
 * Keeps the report devices in one process-wide shared pointer, which starts as the Qt dialogs on
 * first use. Installing another swaps it in and hands back the previous one, and null puts the Qt
 * dialogs back.
 */
#include "framework/screens/report_devices.h"

#include "framework/screens/qt_report_devices.h"

namespace vnd::fw {
namespace {

// The static is created on the first call, so the Qt dialogs exist only once something asks for
// the devices.
std::shared_ptr<ReportDevices>& current() {
    static std::shared_ptr<ReportDevices> devices = std::make_shared<QtReportDevices>();
    return devices;
}

}  // namespace

ReportDevices& reportDevices() { return *current(); }

std::shared_ptr<ReportDevices> setReportDevices(std::shared_ptr<ReportDevices> devices) {
    if (!devices) devices = std::make_shared<QtReportDevices>();
    std::swap(devices, current());
    return devices;
}

}  // namespace vnd::fw
