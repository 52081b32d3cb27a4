#pragma once
// A screen's message table: one message per line, "KEY|text". Keys are matched without
// regard to letter case.

#include <QHash>
#include <QString>

#include "framework/core/dialog_types.h"

namespace vnd::fw {

class TMessages {
public:
    TMessages() = default;
    // Reads the lines of `table` (see load).
    explicit TMessages(const QString& table);
    // Reads a table from a file or a Qt resource (":/..."); throws std::runtime_error with a
    // Portuguese text when it cannot be read or is malformed.
    static TMessages fromFile(const QString& path);

    // Adds the lines of `table`: blank lines are skipped; every other line needs a key, a
    // vertical bar and the text. A malformed line
    // or a key given twice throws std::runtime_error naming the line; nothing is added then.
    void load(const QString& table);

    bool contains(const QString& key) const;
    // Throws std::logic_error naming the key when the table lacks it: a misspelt key is a
    // programming error. Screens call it for the keys they declare (lookups, items) while they
    // are built.
    void requireKey(const QString& key) const;
    // The text of the key; an unknown key throws as requireKey does, instead of showing the
    // key or an empty box to the user.
    QString Msg(const QString& key) const;
    // Shows the key's text in a dialog of the given type and buttons; returns the button.
    ModalResult ShowMsg(const QString& key, DialogType type, int helpContext,
                        MessageButtons buttons) const;

private:
    QHash<QString, QString> texts_;  // by upper-case key
};

}  // namespace vnd::fw
