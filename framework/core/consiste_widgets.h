#pragma once
// Widget routines of the validation library.

class QWidget;

namespace vnd::fw {

// Enables or disables every control inside the container (not the container itself).
void SetChildEnabled(QWidget* container, bool enabled);

}  // namespace vnd::fw
