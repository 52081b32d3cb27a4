/*
 * Loads and saves one record set through a load method and a save method named at construction.
 * Each load and save asks the connection source for the connection at the time of the call, and
 * shows a wait indicator over the main window while it runs.
 */
#include "screens/pargeral/general/remote_table.h"

#include "framework/controls/bound_fields.h"
#include "gateway/remote_record_set.h"

namespace vnd::screens {

RemoteTable::RemoteTable(RecordSet& recordSet, ConnectionSource connection, std::string loadMethod,
                         std::string saveMethod, QWidget* mainWindow)
    : recordSet_(recordSet),
      connection_(std::move(connection)),
      loadMethod_(std::move(loadMethod)),
      saveMethod_(std::move(saveMethod)),
      mainWindow_(mainWindow),
      wait_(mainWindow) {
    // Adds the save to the record set's after-post handlers, so each post is sent at once.
    recordSet_.events().afterPost.add([this](RecordSet&) { save(); });
}

void RemoteTable::loadIfInactive() {
    if (!recordSet_.active()) reload();
}

void RemoteTable::reload() {
    loadRecordSet(connection_(), loadMethod_, {}, recordSet_, wait_);
    // Checked after every load, including a reload that drops pending changes.
    fw::requireBoundFields(*mainWindow_, recordSet_);
}

void RemoteTable::save() { saveRecordSet(connection_(), saveMethod_, recordSet_, {}, wait_); }

}  // namespace vnd::screens
