#pragma once
// Every dialog the module opens goes through one DialogService, so that tests answer them by
// script (ScriptedDialogs) and the host shows real Qt dialogs (QtDialogs). The current
// service is process-wide; the host or a test installs it before screens are created.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/dialog_types.h"

class QAbstractItemModel;
class QWidget;

namespace vnd::fw {

// How a search list lets the user narrow it: Simple filters on the text of any column,
// Extended also lets the user choose the column to filter on.
enum class SearchStyle { Simple, Extended };

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message with the given buttons; returns the button pressed.
    virtual ModalResult message(const QString& text, DialogType type, MessageButtons buttons,
                                int helpContext) = 0;

    // A search list over the rows of `list`; returns the row picked, none when cancelled.
    // Never called with an empty list.
    virtual std::optional<int> searchList(const QAbstractItemModel& list, const QString& title,
                                          SearchStyle style) = 0;

    // A list in which the user marks several rows; returns the rows marked (in list order),
    // none when cancelled.
    virtual std::optional<std::vector<int>> multiSelectList(const QAbstractItemModel& list,
                                                            const QString& title) = 0;

    // A directory chooser that may create directories; returns the directory chosen.
    virtual std::optional<QString> chooseDirectory(const QString& title,
                                                   const QString& startDirectory) = 0;

    // A file-open dialog; `filter` is in Qt's form ("Texto (*.txt *.csv)").
    virtual std::optional<QString> chooseOpenFile(const QString& title,
                                                  const QString& startDirectory,
                                                  const QString& filter) = 0;
    // A file-save dialog that asks before replacing a file; `filter` as for chooseOpenFile.
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& startPath,
                                                  const QString& filter) = 0;

    // The data-link dialog: edits a connection string of key=value pairs separated by ";".
    virtual std::optional<QString> editConnectionString(const QString& connectionString) = 0;
};

// The service in use; throws std::logic_error when none was installed.
DialogService& dialogs();
// Installs the service and returns the previous one.
std::shared_ptr<DialogService> setDialogs(std::shared_ptr<DialogService> service);

// Shortcuts used throughout the screens.
void ShowError(const QString& text);
void ShowWarning(const QString& text);
void ShowInformation(const QString& text);
// The program's "Sobre" box.
void ShowAbout(const QString& text);
// A yes/no question; true when answered yes.
bool AskYesNo(const QString& text);

}  // namespace vnd::fw
