#pragma once
// Background colours of edits: a mandatory edit is painted in the info-background colour
// (QPalette::ToolTipBase), an optional enabled edit in the window colour (QPalette::Base) and a
// disabled edit in the button-face colour (QPalette::Button). Once painted, an edit keeps
// following these rules when it is enabled or disabled.
// The mandatory mark is the dynamic property "vndMandatory" (settable in a .ui file).

class QWidget;

namespace vnd::fw {

void setMandatory(QWidget* edit, bool mandatory);
bool isMandatory(const QWidget* edit);
// Paints the edit for its current state and keeps it painted.
void followEditColours(QWidget* edit);

}  // namespace vnd::fw
