#pragma once
// What the toolbar, the maintenance menu and the navigator of the sales-parameters screen
// offer for the record set bound to dtsPadrao. Its state decides first (browse, rows present,
// editing); then the record set itself, looked up by name in one table: most record sets are
// only changed here, a few also take new rows or lose rows, and the single-row parameter
// records are neither searched nor navigated. A record set the table does not list is changed,
// searched and navigated, never given rows nor deleted.

namespace vnd {
class RecordSet;
}

namespace vnd::screens {

struct ToolbarActions {
    bool include = false;
    bool change = false;
    bool remove = false;
    bool search = false;
    bool reload = false;
    bool cancel = false;
    bool confirm = false;
    bool navigate = false;

    bool operator==(const ToolbarActions&) const = default;
};

// The actions for `bound`, null when dtsPadrao has no record set.
ToolbarActions toolbarActionsFor(const RecordSet* bound);

// True for the record sets whose rows are never deleted with Ctrl+Delete on this screen.
bool swallowsCtrlDelete(const RecordSet* bound);

}  // namespace vnd::screens
