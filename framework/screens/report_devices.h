#pragma once
// What the report screen asks of the desktop: the printer, the preview window, the file to
// save a report in, a title for a new layout and the layout designer. The host shows real Qt
// dialogs (QtReportDevices, the default); tests install a script.

#include <QString>
#include <memory>
#include <optional>

#include "framework/screens/report_definition.h"
#include "framework/screens/report_document.h"

class QWidget;

namespace vnd::fw {

class ReportDevices {
public:
    virtual ~ReportDevices() = default;

    // Lets the user choose a printer and prints the document; false when the user cancelled.
    virtual bool print(ReportDocument& document, QWidget* screen) = 0;
    // Shows the document as it will print, with the means to print it from there.
    virtual void preview(ReportDocument& document, QWidget* screen) = 0;
    // The file to save the report in, none when cancelled. `suggested` is a file name without
    // folder; the answer's suffix (.pdf, .html, .odt, .txt) chooses the format.
    virtual std::optional<QString> saveFileName(const QString& suggested, QWidget* screen) = 0;
    // A line of text the user types, none when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           QWidget* screen) = 0;
    // The layout designer: changes the layout in place; false when the user cancelled.
    virtual bool editLayout(ReportLayout& layout, QWidget* screen) = 0;
};

// The devices in use; the Qt dialogs unless another was installed.
ReportDevices& reportDevices();
// Installs the devices (null: back to the Qt dialogs) and returns the previous ones.
std::shared_ptr<ReportDevices> setReportDevices(std::shared_ptr<ReportDevices> devices);

}  // namespace vnd::fw
