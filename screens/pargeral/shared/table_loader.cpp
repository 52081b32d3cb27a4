/*
 * Ties one record set to remote load and save methods on the connection from ConnectionSource.
 * load records the scope and further arguments it was asked for, then loads. Saves run from the
 * record set's after-post and after-delete handlers. A detail set calls follow, so the master's
 * afterScroll events and a MasterWatch observer load or close it. Every event handler holds a
 * weak_ptr to alive_ and does nothing once the loader is gone.
 */
#include "screens/pargeral/shared/table_loader.h"

#include <stdexcept>

#include "framework/controls/bound_fields.h"
#include "gateway/field_value.h"
#include "gateway/record_set_observer.h"
#include "gateway/remote_record_set.h"

namespace vnd::screens {
namespace {

// The values of `fields` in the current row; none when a field is missing.
std::optional<TableLoader::Scope> scopeOfRow(const RecordSet& recordSet,
                                             const std::vector<std::string>& fields) {
    TableLoader::Scope values;
    for (const std::string& name : fields) {
        const int field = recordSet.fieldIndex(name);
        // A single missing field yields nullopt rather than a shorter scope, so no partial scope
        // is ever loaded or compared.
        if (field < 0) return std::nullopt;
        values.push_back(canonicalText(recordSet.value(field)));
    }
    return values;
}

}  // namespace

// Closes the detail when its master closes. A master loaded without rows reports no scroll, so
// the reload of its rows is watched here too.
class TableLoader::MasterWatch : public RecordSetObserver {
public:
    // Registers on construction and unregisters in the destructor. Copying is deleted, so the
    // master's observer pointer belongs to exactly one object.
    MasterWatch(TableLoader& detail, RecordSet& master) : detail_(detail), master_(master) {
        master_.addObserver(this);
    }
    ~MasterWatch() override { master_.removeObserver(this); }
    MasterWatch(const MasterWatch&) = delete;
    MasterWatch& operator=(const MasterWatch&) = delete;

    void stateChanged() override { closeWithoutRow(); }
    void dataReloaded() override { closeWithoutRow(); }

private:
    void closeWithoutRow() {
        // This only closes: a master that still has a current row is left to the afterScroll
        // handler, which loads.
        if (master_.currentRow() < 0) detail_.recordSet_.close();
    }

    TableLoader& detail_;
    RecordSet& master_;
};

TableLoader::TableLoader(RecordSet& recordSet, ConnectionSource connection, Methods methods,
                         QWidget* mainWindow, std::vector<std::string> scopeFields)
    : recordSet_(recordSet),
      connection_(std::move(connection)),
      methods_(std::move(methods)),
      scopeFields_(std::move(scopeFields)),
      mainWindow_(mainWindow),
      wait_(mainWindow) {
    // alive_ is destroyed with the loader, which expires this weak copy; the handlers stay in the
    // record set's events but then skip the save.
    const std::weak_ptr<bool> alive = alive_;
    const auto saveWhileAlive = [this, alive](RecordSet&) {
        if (!alive.expired()) save();
    };
    recordSet_.events().afterPost.add(saveWhileAlive);
    recordSet_.events().afterDelete.add(saveWhileAlive);
}

TableLoader::~TableLoader() = default;

void TableLoader::setSaveArguments(std::function<Arguments()> arguments) {
    saveArguments_ = std::move(arguments);
}

void TableLoader::follow(RecordSet& master) {
    // Without scope fields nothing can be read from the master, so following one is refused.
    if (scopeFields_.empty()) {
        throw std::logic_error("Um conjunto de detalhe precisa dos campos que o ligam ao mestre.");
    }
    masterWatch_ = std::make_unique<MasterWatch>(*this, master);
    const std::weak_ptr<bool> alive = alive_;
    master.events().afterScroll.add([this, alive](RecordSet& shown) {
        if (!alive.expired()) masterRowShown(shown);
    });
}

void TableLoader::masterRowShown(const RecordSet& master) {
    // A master with no current row closes the detail instead of loading an empty scope.
    if (master.currentRow() < 0) {
        recordSet_.close();
        return;
    }
    const std::optional<Scope> scope = scopeOfRow(master, scopeFields_);
    if (!scope) {
        throw std::logic_error("O conjunto mestre não tem os campos que ligam o detalhe.");
    }
    load(*scope);
}

void TableLoader::load(const Scope& scope, const Arguments& further) {
    // The scope texts come first, then further; for example, scope {"0001"} with further {flag}
    // sends "0001", flag.
    Arguments arguments(scope.begin(), scope.end());
    arguments.insert(arguments.end(), further.begin(), further.end());
    // The request is stored before the load, so reload repeats it even if the load throws.
    // loadedScope_ is cleared first and set only after loadRecordSet returns, so it names only a
    // load that succeeded.
    requestedScope_ = scope;
    requestedFurther_ = further;
    loadedScope_.reset();
    loadRecordSet(connection_(), methods_.load, arguments, recordSet_, wait_);
    loadedScope_ = scope;
    // Runs after the load, checking the screen's bound controls against the fields just loaded.
    fw::requireBoundFields(*mainWindow_, recordSet_);
}

void TableLoader::loadIfInactive(const Scope& scope, const Arguments& further) {
    if (!recordSet_.active()) load(scope, further);
}

void TableLoader::reload() {
    // The values are copied first because load assigns requestedScope_ and requestedFurther_ while
    // its reference arguments are still being read.
    const Scope scope = requestedScope_;
    const Arguments further = requestedFurther_;
    load(scope, further);
}

bool TableLoader::holds(const Scope& scope) const {
    if (!recordSet_.active()) return false;
    // A set without a current row has no values to read, so the scope of its last good load
    // decides; for example, a branch without rows still holds {"0001"} after load({"0001"}).
    if (recordSet_.currentRow() < 0) return loadedScope_ == scope;
    // A missing scope field gives nullopt, which never equals a scope.
    return scopeOfRow(recordSet_, scopeFields_) == std::optional<Scope>(scope);
}

void TableLoader::save() {
    // The further arguments are computed at the moment of the save; without setSaveArguments none
    // are sent.
    const Arguments further = saveArguments_ ? saveArguments_() : Arguments{};
    saveRecordSet(connection_(), methods_.save, recordSet_, further, wait_);
}

}  // namespace vnd::screens
