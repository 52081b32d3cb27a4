#include "screens/pargeral/frame/toolbar_policy.h"

#include "gateway/record_set.h"

namespace vnd::screens {

ToolbarActions toolbarActions(const RecordSet& bound, const ToolbarPolicy& policy) {
    ToolbarActions actions;
    const RecordSetState state = bound.state();
    const bool browse = state == RecordSetState::Browse;
    const bool rows = browse && !bound.isEmpty();
    // A record set that is not open takes no row: there is nothing to add it to.
    actions.include = browse && (policy.include == Include::InBrowse ||
                                 (policy.include == Include::WhileEmpty && bound.isEmpty()));
    actions.change = rows && policy.change;
    actions.remove = rows && policy.remove;
    actions.search = rows && policy.search;
    actions.reload = rows;
    actions.cancel = actions.confirm = isEditing(state);
    actions.navigate = browse && policy.navigate;
    return actions;
}

}  // namespace vnd::screens
