/*
 * Disables every page of a tab widget except the current one while locked, and enables all
 * otherwise.
 */
#include "screens/pargeral/frame/sibling_pages.h"

#include <QTabWidget>

namespace vnd::screens {

void lockSiblingPages(QTabWidget* pages, bool locked) {
    for (int index = 0; index < pages->count(); ++index) {
        pages->setTabEnabled(index, !locked || index == pages->currentIndex());
    }
}

}  // namespace vnd::screens
