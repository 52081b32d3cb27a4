/*
 * Wraps the two standard remote operations on a record set, each showing the wait indicator
 * through a WaitGuard only while the remote call and its check run. Loading calls the method,
 * checks the answer with CheckResultServ and only then loads the packet. Saving sends the change
 * log ahead of the extra arguments and merges it afterwards.
 */
#include "gateway/remote_record_set.h"

#include "gateway/check_result.h"

namespace vnd {

namespace {

constexpr int kLoadingAndSaving = 1;

}  // namespace

void loadRecordSet(RemoteConnection& connection, std::string_view method,
                   const std::vector<RemoteArgument>& args, RecordSet& recordSet,
                   WaitIndicator& wait) {
    WaitGuard waiting(wait, kLoadingAndSaving);
    // The record set is touched only after both the call and the check return, so any throw leaves
    // it as it was.
    DataPacket packet = CheckResultServ(connection.call(method, args), true, 0).packet();
    recordSet.loadFromPacket(packet);
}

bool saveRecordSet(RemoteConnection& connection, std::string_view method, RecordSet& recordSet,
                   const std::vector<RemoteArgument>& extraArgs, WaitIndicator& wait) {
    if (recordSet.pendingChangeCount() == 0) return false;
    {
        WaitGuard waiting(wait, kLoadingAndSaving);
        // Kept in a named local because RemoteArgument only refers to a ChangeLog; it lives until
        // the block closes, past the synchronous call.
        const ChangeLog changes = recordSet.changeLog();
        std::vector<RemoteArgument> args;
        args.reserve(extraArgs.size() + 1);
        args.emplace_back(changes);
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        CheckResultServ(connection.call(method, args), true, 0);
    }
    // Runs after the guard's block has closed, so the indicator is hidden first; a throw above
    // skips the merge and the changes stay pending.
    if (recordSet.logChanges()) recordSet.mergeChangeLog();
    return true;
}

}  // namespace vnd
