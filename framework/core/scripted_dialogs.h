#pragma once
// Dialogs answered by a script, for tests. Every dialog and every show or hide of the wait
// animation is recorded in order. A message with only an OK button (information, warning,
// error) is answered OK by itself; every dialog that asks for a choice takes the next answer
// of the script, which must be of its kind. A dialog with no fitting answer is reported to
// the failure handler (by default a fatal error that ends the program with the dialog's text)
// and then answered as if cancelled.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "framework/core/dialogs.h"
#include "framework/core/wait_animation.h"

namespace vnd::fw {

class ScriptedDialogs : public DialogService, public WaitAnimation {
public:
    enum class Kind {
        Message,
        SearchList,
        MultiSelectList,
        Directory,
        OpenFile,
        SaveFile,
        ConnectionString,
        WaitShown,
        WaitHidden
    };

    // One recorded event: the dialog's text (message text, list or dialog title, the
    // connection string given), its type for messages, the kind for a shown animation.
    struct Shown {
        Kind kind;
        QString text;
        DialogType type = DialogType::Information;
        int waitKind = -1;
    };

    using FailureHandler = std::function<void(const QString& failure)>;
    explicit ScriptedDialogs(FailureHandler onFailure = {});

    // Script. Answers are taken in the order given.
    // The next question (a message with more than an OK button) is answered with `result`.
    void answerMessage(ModalResult result);
    // The next search list picks the first row whose `field` holds `value` (stored value);
    // a list without such a row is a failure.
    void pickRow(const QString& field, const QString& value);
    // The next search list picks the row with this number.
    void pickRowAt(int row);
    // The next multi-select list marks the rows whose `field` holds one of `values`.
    void markRows(const QString& field, const QStringList& values);
    // The next directory chooser, file dialog or data-link dialog returns `text`.
    void answerDirectory(const QString& directory);
    void answerOpenFile(const QString& path);
    void answerSaveFile(const QString& path);
    void answerConnectionString(const QString& connectionString);
    // The next dialog of the kind is cancelled.
    void cancel(Kind kind);

    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of the messages shown, in order.
    QStringList messages() const;
    // Kinds of the wait animation shown, in order.
    std::vector<int> waitKinds() const;
    // True when every show of the wait animation was matched by a hide.
    bool waitHidden() const { return waitDepth_ == 0; }
    // Script entries not used yet.
    std::size_t pendingAnswers() const { return script_.size(); }
    void clearRecord() { shown_.clear(); }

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

    void show(QWidget* mainWindow, int kind) override;
    void hide() override;

private:
    struct Cancel {};
    struct RowByValue {
        QString field;
        QString value;
    };
    struct RowsByValue {
        QString field;
        QStringList values;
    };
    using Payload = std::variant<Cancel, ModalResult, RowByValue, int, RowsByValue, QString>;
    struct Answer {
        Kind kind;
        Payload payload;
    };

    // The next answer when it is of the kind; otherwise reports the failure and gives none.
    std::optional<Payload> take(Kind kind, const QString& what);
    std::optional<QString> takeText(Kind kind, const QString& what);
    void fail(const QString& failure);

    FailureHandler onFailure_;
    std::deque<Answer> script_;
    std::vector<Shown> shown_;
    int waitDepth_ = 0;
};

}  // namespace vnd::fw
