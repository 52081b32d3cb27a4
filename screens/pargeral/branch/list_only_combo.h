#pragma once
// Combo boxes whose value is only chosen from their list: typed characters never reach them
// (a closed combo would otherwise jump to the item starting with the letter typed).

#include <functional>

class QComboBox;

namespace vnd::screens {

void refuseTyping(QComboBox* combo);
// As refuseTyping, and Backspace runs `clear`, which empties the value.
void refuseTypingClearOnBackspace(QComboBox* combo, std::function<void()> clear);

}  // namespace vnd::screens
