/*
 * Loads and saves one record set per branch, calling ConnectionSource for a connection at each
 * load and save. load remembers the branch only after a successful load, then checks the screen's
 * bound controls against the fields. holds answers from the current row's CDFILIAL, or from the
 * remembered branch when no row is current.
 */
#include "screens/pargeral/branch/branch_table.h"

#include "framework/controls/bound_fields.h"
#include "gateway/field_value.h"
#include "gateway/remote_record_set.h"

namespace vnd::screens {

BranchTable::BranchTable(RecordSet& recordSet, ConnectionSource connection, std::string loadMethod,
                         std::string saveMethod, QWidget* mainWindow)
    : recordSet_(recordSet),
      connection_(std::move(connection)),
      loadMethod_(std::move(loadMethod)),
      saveMethod_(std::move(saveMethod)),
      mainWindow_(mainWindow),
      wait_(mainWindow) {}

void BranchTable::load(const QString& branch) {
    // Cleared first so that a failed load never leaves the record set claiming the old branch.
    loadedBranch_.clear();
    const std::string code = branch.toStdString();
    loadRecordSet(connection_(), loadMethod_, {code}, recordSet_, wait_);
    loadedBranch_ = branch;
    fw::requireBoundFields(*mainWindow_, recordSet_);
}

bool BranchTable::holds(const QString& branch) const {
    if (!recordSet_.active()) return false;
    if (recordSet_.currentRow() < 0) return loadedBranch_ == branch;
    const int field = recordSet_.fieldIndex("CDFILIAL");
    // A record set without CDFILIAL never holds a branch.
    if (field < 0) return false;
    return QString::fromStdString(canonicalText(recordSet_.value(field))) == branch;
}

void BranchTable::save() { saveRecordSet(connection_(), saveMethod_, recordSet_, {}, wait_); }

}  // namespace vnd::screens
