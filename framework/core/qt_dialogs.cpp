/*
 * Implements the dialog service with real Qt dialogs, each opened modal over the application's
 * active window. A message is a QMessageBox whose icon and Portuguese title come from the dialog
 * type; its buttons are added from a fixed caption table in table order, and the clicked one is
 * mapped back to a modal result through resultOf. The search, multi-select and connection-string
 * requests run their own dialog classes and turn a rejected exec into an empty optional. The file
 * and directory choosers treat an empty path from QFileDialog as a cancel.
 */
#include "framework/core/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "framework/core/connection_string_dialog.h"
#include "framework/core/multi_select_dialog.h"
#include "framework/core/search_list_dialog.h"

namespace vnd::fw {

namespace {

// QApplication::activeWindow returns null when no window of the application has focus, and the
// dialogs then open without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

// Information and About share one icon. The trailing return covers a value outside the listed
// cases.
QMessageBox::Icon iconOf(DialogType type) {
    switch (type) {
        case DialogType::Warning:
            return QMessageBox::Warning;
        case DialogType::Error:
            return QMessageBox::Critical;
        case DialogType::Information:
        case DialogType::About:
            return QMessageBox::Information;
        case DialogType::Confirmation:
            return QMessageBox::Question;
        case DialogType::Custom:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The titles are fixed per type, so a caller of message cannot choose the window title.
QString titleOf(DialogType type) {
    switch (type) {
        case DialogType::Warning:
            return QStringLiteral("Aviso");
        case DialogType::Error:
            return QStringLiteral("Erro");
        case DialogType::Information:
            return QStringLiteral("Informação");
        case DialogType::Confirmation:
            return QStringLiteral("Confirmação");
        case DialogType::About:
            return QStringLiteral("Sobre");
        case DialogType::Custom:
            return QStringLiteral("Mensagem");
    }
    return {};
}

// The buttons in the order they are shown, with their Portuguese captions.
const std::pair<MessageButton, const char16_t*> buttonCaptions[] = {
    {mbYes, u"Sim"},       {mbNo, u"Não"},        {mbOK, u"OK"},          {mbCancel, u"Cancelar"},
    {mbAbort, u"Abortar"}, {mbRetry, u"Repetir"}, {mbIgnore, u"Ignorar"},
};

// Yes, OK and Retry all get the accept role, so one box may hold several accepting buttons; only
// Cancel and Abort are reject buttons.
QMessageBox::ButtonRole roleOf(MessageButton button) {
    switch (button) {
        case mbYes:
        case mbOK:
        case mbRetry:
            return QMessageBox::AcceptRole;
        case mbNo:
            return QMessageBox::NoRole;
        case mbCancel:
        case mbAbort:
            return QMessageBox::RejectRole;
        case mbIgnore:
            return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

}  // namespace

// The help context is taken for the interface and not used.
ModalResult QtDialogs::message(const QString& text, DialogType type, MessageButtons buttons, int) {
    QMessageBox box(iconOf(type), titleOf(type), text, QMessageBox::NoButton, dialogParent());
    // An empty set becomes OK, so a plain message still gets a button to click.
    if (buttons == 0) buttons = mbOK;
    // Each added widget is paired with its flag so that the widget clicked can be mapped back to a
    // result after exec.
    std::vector<std::pair<QAbstractButton*, MessageButton>> shown;
    // The walk follows the table order, not the bit order: mbCancel|mbNo|mbYes shows Sim, Não,
    // Cancelar, and Sim becomes the default.
    for (const auto& [button, caption] : buttonCaptions) {
        if ((buttons & button) == 0) continue;
        QPushButton* added = box.addButton(QString::fromUtf16(caption), roleOf(button));
        shown.emplace_back(added, button);
    }
    // The first button shown is the one Enter presses.
    box.setDefaultButton(static_cast<QPushButton*>(shown.front().first));
    box.exec();
    for (const auto& [widget, button] : shown) {
        // clickedButton is compared by widget, so the captions play no part in choosing the
        // result.
        if (box.clickedButton() == widget) return resultOf(button);
    }
    // Closed without a button (no escape button among them): a lone button is its answer.
    return shown.size() == 1 ? resultOf(shown.front().second) : mrCancel;
}

std::optional<int> QtDialogs::searchList(const QAbstractItemModel& list, const QString& title,
                                         SearchStyle style) {
    SearchListDialog dialog(list, title, style, dialogParent());
    // Any result but Accepted, including closing the window, counts as a cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.currentRow();
}

std::optional<std::vector<int>> QtDialogs::multiSelectList(const QAbstractItemModel& list,
                                                           const QString& title) {
    // The dialog lives on the stack, so markedRows is read after exec and before the dialog is
    // destroyed on return.
    MultiSelectDialog dialog(list, title, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.markedRows();
}

std::optional<QString> QtDialogs::chooseDirectory(const QString& title,
                                                  const QString& startDirectory) {
    const QString directory =
        QFileDialog::getExistingDirectory(dialogParent(), title, startDirectory);
    // QFileDialog gives an empty string when the user cancels, so an empty path becomes none.
    if (directory.isEmpty()) return std::nullopt;
    return directory;
}

std::optional<QString> QtDialogs::chooseOpenFile(const QString& title,
                                                 const QString& startDirectory,
                                                 const QString& filter) {
    const QString path =
        QFileDialog::getOpenFileName(dialogParent(), title, startDirectory, filter);
    // As in chooseDirectory, an empty path means the dialog was cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::chooseSaveFile(const QString& title, const QString& startPath,
                                                 const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(dialogParent(), title, startPath, filter);
    // An empty path from the save dialog is likewise taken as a cancel.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::editConnectionString(const QString& connectionString) {
    ConnectionStringDialog dialog(connectionString, dialogParent());
    // The edited string is returned only on accept; a cancel gives none and leaves the caller's
    // string untouched.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.connectionString();
}

}  // namespace vnd::fw
