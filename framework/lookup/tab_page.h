#pragma once
// Tab pages inside tab widgets, nested at any depth.

class QWidget;

namespace vnd::fw {

// Makes the tab page current in its tab widget, and every tab page that holds it in theirs,
// outermost first. A widget that is no tab page and lies in none changes nothing.
void makePageCurrent(QWidget* page);

}  // namespace vnd::fw
