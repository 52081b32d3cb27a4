#pragma once
// One record set of a tab with its load and save methods on the screen's application-server
// connection.
//
// - Load: the load method with the arguments the tab gives; whatever was loaded (and any
//   pending change) is dropped. A control of the screen bound to a field that the loaded record
//   set lacks makes the load fail loudly. The toolbar's reload loads again with the arguments
//   of the last load.
// - Save: after each post and each delete, the pending changes go to the save method, followed
//   by the further arguments the tab computes at that moment (setLOJA: two emptiness flags).
// - Scope: the rows of one branch (or of one store) carry the load's first text arguments in
//   their scope fields (CDFILIAL; CDFILIAL and CDLOJA), so the loader can tell whether the rows
//   shown still belong to the branch in a filter: another tab may load the same record set for
//   another branch.
// - Detail: a record set that follows a master is loaded with the master's values of its scope
//   fields whenever a row of the master is displayed (after a scroll, after the master's
//   load), and closed when the master has no current row or closes (a filter being changed).
//
// The record sets (this one and its master) must outlive the loader.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "gateway/remote_argument.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class TableLoader {
public:
    // Texts, flags and numbers; by-reference texts must outlive the loader.
    using Arguments = std::vector<RemoteArgument>;
    // The values of the scope fields, in their order.
    using Scope = std::vector<std::string>;

    struct Methods {
        std::string load;
        std::string save;
    };

    // Takes the record set's after-post and after-delete events for the save.
    TableLoader(RecordSet& recordSet, ConnectionSource connection, Methods methods,
                QWidget* mainWindow, std::vector<std::string> scopeFields = {});
    ~TableLoader();
    TableLoader(const TableLoader&) = delete;
    TableLoader& operator=(const TableLoader&) = delete;

    RecordSet& recordSet() const { return recordSet_; }

    // The arguments sent after the change log, computed at each save.
    void setSaveArguments(std::function<Arguments()> arguments);
    // Follows `master`, which must have every scope field of this loader.
    void follow(RecordSet& master);

    // Calls the load method with the scope's texts followed by `further`.
    void load(const Scope& scope = {}, const Arguments& further = {});
    void loadIfInactive(const Scope& scope = {}, const Arguments& further = {});
    // Loads again with the arguments of the last load.
    void reload();
    // True when the record set is active with the rows of `scope`: its current row has those
    // values, or, having no row, it was last loaded here for them.
    bool holds(const Scope& scope) const;
    // Sends the pending changes; nothing when none is pending.
    void save();

private:
    class MasterWatch;
    void masterRowShown(const RecordSet& master);

    RecordSet& recordSet_;
    ConnectionSource connection_;
    Methods methods_;
    std::vector<std::string> scopeFields_;
    QWidget* mainWindow_;
    fw::HostWaitIndicator wait_;
    std::function<Arguments()> saveArguments_;
    Scope requestedScope_;  // of the last load asked for, for the reload
    Arguments requestedFurther_;
    std::optional<Scope> loadedScope_;  // of the last load that succeeded
    std::unique_ptr<MasterWatch> masterWatch_;
    // Handlers added to the record sets' events outlive the loader: they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vnd::screens
