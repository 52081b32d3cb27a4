#pragma once
// The report devices of a desktop: Qt's print dialog and print preview (pages with header
// and footer, paged_report.h), a save-file dialog,
// an input box and the layout designer dialog.

#include "framework/screens/report_devices.h"

namespace vnd::fw {

class QtReportDevices : public ReportDevices {
public:
    bool print(ReportDocument& document, QWidget* screen) override;
    void preview(ReportDocument& document, QWidget* screen) override;
    std::optional<QString> saveFileName(const QString& suggested, QWidget* screen) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   QWidget* screen) override;
    bool editLayout(ReportLayout& layout, QWidget* screen) override;
};

}  // namespace vnd::fw
