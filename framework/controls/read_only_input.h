#pragma once
// Makes a button-like control (check box, radio button, combo box) read-only without greying
// it: mouse clicks, wheel turns and keys other than focus moves are ignored while read-only.

class QWidget;

namespace vnd::fw {

void setInputReadOnly(QWidget* control, bool readOnly);
bool isInputReadOnly(const QWidget* control);

}  // namespace vnd::fw
