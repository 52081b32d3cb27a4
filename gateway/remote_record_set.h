#pragma once
// The standard load and save of a record set through a remote data module.
//
// Load: wait indicator (kind 1), call the load method, check the answer, load the data packet
// into the record set. On any failure the indicator is hidden, the error propagates and the
// record set is as it was (an inactive one stays inactive, so the next attempt loads again).
//
// Save: nothing at all when no change is pending. Otherwise wait indicator (kind 1), call the
// save method with the change log followed by `extraArgs`, check the answer, hide the
// indicator and, when the record set logs changes, merge its change log. A refused or failed
// save changes nothing on the client: the posted rows stay and the change stays pending, so
// the next save sends it again together with any newer change.

#include <string_view>
#include <vector>

#include "gateway/record_set.h"
#include "gateway/remote_connection.h"
#include "gateway/wait_indicator.h"

namespace vnd {

void loadRecordSet(RemoteConnection& connection, std::string_view method,
                   const std::vector<RemoteArgument>& args, RecordSet& recordSet,
                   WaitIndicator& wait);

// Returns false when nothing was pending, so that no call was made.
bool saveRecordSet(RemoteConnection& connection, std::string_view method, RecordSet& recordSet,
                   const std::vector<RemoteArgument>& extraArgs, WaitIndicator& wait);

}  // namespace vnd
