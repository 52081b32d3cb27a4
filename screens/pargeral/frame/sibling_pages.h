#pragma once
// While a record set is edited on one page of a tab widget, the user may not switch to
// another page of it.

class QTabWidget;

namespace vnd::screens {

// Disables every page of `pages` but the current one when `locked`; enables all otherwise.
void lockSiblingPages(QTabWidget* pages, bool locked);

}  // namespace vnd::screens
