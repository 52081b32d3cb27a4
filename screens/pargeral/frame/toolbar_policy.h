#pragma once
// What the toolbar, the maintenance menu and the navigator of the sales-parameters screen
// offer for the record set bound to dtsPadrao. Its state decides first (browse, rows present,
// editing); then the policy that the tab showing the record set declared for it.

namespace vnd {
class RecordSet;
}

namespace vnd::screens {

// When the toolbar offers a new row.
enum class Include {
    Never,
    WhileEmpty,  // a record set of at most one row: a row may be added while there is none
    InBrowse,
};

// What the toolbar may do with one record set, declared by its tab.
struct ToolbarPolicy {
    Include include = Include::Never;
    bool change = true;
    bool remove = false;
    bool search = true;
    bool navigate = true;
    bool swallowCtrlDelete = false;  // Ctrl+Delete does nothing while it is bound
};

// A single-row parameter record: only changed, never searched nor navigated.
inline constexpr ToolbarPolicy kSingleRow{.search = false, .navigate = false};
// A list whose rows are changed here but never added nor deleted.
inline constexpr ToolbarPolicy kEditedList{.swallowCtrlDelete = true};
// A list whose rows are added, changed and deleted here.
inline constexpr ToolbarPolicy kMaintainedList{.include = Include::InBrowse, .remove = true};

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

// The actions for the record set bound to dtsPadrao under its policy.
ToolbarActions toolbarActions(const RecordSet& bound, const ToolbarPolicy& policy);

}  // namespace vnd::screens
