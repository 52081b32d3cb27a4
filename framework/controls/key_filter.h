#pragma once
// Key filters: which typed characters an edit accepts. Control characters (Backspace, Tab,
// Enter, Escape) always pass.

#include <QChar>
#include <QString>
#include <functional>

class QWidget;

namespace vnd::fw {

// True when the typed character may go into the edit.
using KeyFilter = std::function<bool(QChar typed)>;

KeyFilter rejecting(const QString& characters);
KeyFilter accepting(const QString& characters);
KeyFilter digitsOnly();

// Typed characters that the filter refuses never reach the edit; on a line edit without an
// input mask, neither does a paste or a drop that holds one.
void installKeyFilter(QWidget* edit, KeyFilter filter);

}  // namespace vnd::fw
