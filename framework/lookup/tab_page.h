#pragma once
// Tab pages inside tab widgets, nested at any depth.

class QWidget;

namespace vnd::fw {

// Makes the tab page current in its tab widget, and every tab page that holds it in theirs,
// outermost first. A widget that is no tab page and lies in none changes nothing.
void makePageCurrent(QWidget* page);

// The innermost tab page that holds the widget (the widget itself when it is one); null when
// it lies in no tab page.
QWidget* tabPageOf(QWidget* widget);

}  // namespace vnd::fw
