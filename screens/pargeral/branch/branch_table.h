#pragma once
// A record set holding the rows of one branch: loaded with the branch code through the
// screen's application-server connection, and saved with the change log (the owner calls
// save from its after-post and after-delete handlers). It knows which branch it holds, so that a
// tab can tell whether the rows shown still belong to the branch in its filter: another tab may
// load the same record set for another branch. A control of the screen bound to a field that
// the loaded record set lacks makes the load fail loudly.

#include <QString>
#include <string>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "screens/pargeral/general/remote_table.h"

namespace vnd::screens {

class BranchTable {
public:
    BranchTable(RecordSet& recordSet, ConnectionSource connection, std::string loadMethod,
                std::string saveMethod, QWidget* mainWindow);
    BranchTable(const BranchTable&) = delete;
    BranchTable& operator=(const BranchTable&) = delete;

    // Loads the branch's rows, dropping whatever was loaded (and its pending changes).
    void load(const QString& branch);
    // True when the record set is active with the rows of `branch`: its current row has that
    // CDFILIAL, or, having no row, it was last loaded here for that branch.
    bool holds(const QString& branch) const;
    // Sends the pending changes; nothing when none is pending.
    void save();

private:
    RecordSet& recordSet_;
    ConnectionSource connection_;
    std::string loadMethod_;
    std::string saveMethod_;
    QString loadedBranch_;
    QWidget* mainWindow_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
