/*
 * Declares the DialogService that answers each request with a real, modal Qt dialog. It holds no
 * state, so one instance can serve every call.
 */
#pragma once
// The dialog services shown with real Qt dialogs, over the active window.

#include "framework/core/dialogs.h"

namespace vnd::fw {

// Each override blocks in its dialog's own event loop until the user answers or closes it.
class QtDialogs : public DialogService {
public:
    // helpContext is part of the interface but is ignored.
    ModalResult message(const QString& text, DialogType type, MessageButtons buttons,
                        int helpContext) override;
    std::optional<int> searchList(const QAbstractItemModel& list, const QString& title,
                                  SearchStyle style) override;
    std::optional<std::vector<int>> multiSelectList(const QAbstractItemModel& list,
                                                    const QString& title) override;
    std::optional<QString> chooseDirectory(const QString& title,
                                           const QString& startDirectory) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDirectory,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startPath,
                                          const QString& filter) override;
    std::optional<QString> editConnectionString(const QString& connectionString) override;
};

}  // namespace vnd::fw
