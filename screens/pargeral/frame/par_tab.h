#pragma once
// One top-level tab of the sales-parameters screen, as the frame sees it: what it declares
// (its record sets and pages, tab_declarations.h), what happens when the tab becomes current
// and while the record set bound to dtsPadrao is edited. The tab builds its own content into
// the page the frame gives it (a page that scrolls when the window is smaller than the
// content).

#include "screens/pargeral/frame/tab_declarations.h"

namespace vnd::screens {

class ParTab {
public:
    virtual ~ParTab() = default;

    // The tab became current: binds dtsPadrao (and the name label) to the record set of its
    // current sub-tab and runs that sub-tab's enter handler, which loads what is needed. The
    // frame has unbound dtsPadrao and the name label before: a tab that binds nothing leaves
    // the toolbar without a record set.
    virtual void enter() = 0;
    // Runs from the frame's state-change rules. `editingHere` is true while dtsPadrao is in
    // edit or insert state and this tab is current: the tab then disables its filters and the
    // sub-tabs that must not be reached; with false it enables them again.
    virtual void lock(bool editingHere) = 0;
    // Declares the record sets that the toolbar acts on while this tab is current, with their
    // toolbar policy and companions, and the pages with their record set and reload. Called
    // once, right after the tab is built.
    virtual void declare(TabDeclarations& declarations) = 0;
};

}  // namespace vnd::screens
