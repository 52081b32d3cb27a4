#pragma once
// The installment administration fees of one payment type (cdsTaxaAdmParc) or of one payment
// type in one branch (cdsTaxaAdmParcFil), typed directly into their grid.
//
// - Load: the load method with the owner's key (payment type; branch and payment type); no
//   owner row closes the fees. The cursor goes to the last installment.
// - Typing in a fee cell starts an edit (an empty list starts a new row); Insert adds a row,
//   Ctrl+Delete (or the context menu) deletes one after "Confirma exclusão?". A new row takes
//   the owner's key and the highest installment of these fees plus 1.
// - A fee outside 0 to 100 is refused as typed; before a row is posted it runs the fee rules
//   the save method runs (a fee given, 0 to 100; a whole installment, 0 to 99).
// - Only the last installment is deleted, so the numbers stay contiguous.
// - Each posted or deleted row goes to the save method as explicit values (the owner's key,
//   the new fee and installment, the operation, the fee and installment before the change;
//   for a deletion the installment deleted), and the fees are loaded again. A refused save
//   shows the server's text and puts the row back as it was loaded.
// - While a row is edited the tab points the toolbar at the fees (editing(true)), so that the
//   frame locks what would reload them, and back at the payment types afterwards.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/screen_rules.h"
#include "framework/core/host_wait_indicator.h"
#include "framework/core/messages.h"
#include "gateway/record_set.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::fw {
class DataGrid;
}

namespace vnd::screens {

class InstallmentFees : public QObject {
    Q_OBJECT
public:
    struct Settings {
        RecordSet* fees = nullptr;
        QString recordSetName;  // as the screen registered it
        fw::DataGrid* grid = nullptr;
        ConnectionSource connection;
        QWidget* mainWindow = nullptr;
        const fw::TMessages* messages = nullptr;
        std::string loadMethod;  // GetTaxaAdmParc, GetTaxaAdmParcFil
        std::string saveMethod;  // SetTaxaAdmParc, SetTaxaAdmParcFil
        // The key fields the owner gives each row, in the methods' order.
        std::vector<std::string> ownerFields;
        // The owner's values of those fields; empty while there is no owner row.
        std::function<std::vector<std::string>()> owner;
        // False while the grid must not take rows (a branch row not yet saved).
        std::function<bool()> writable = [] { return true; };
        // A row starts (true) or stops (false) being edited.
        std::function<void(bool)> editing;
    };

    explicit InstallmentFees(Settings settings);

    // Loads the fees of the owner's current row (closes them without one).
    void load();
    RecordSet& fees() const { return *settings_.fees; }

    // --- grid commands
    void insertRow();
    void deleteRow();

private:
    void installGrid();
    void installEvents();
    bool keyPressed(const QString& field, QKeyEvent& key);
    double highestInstallment() const;
    void save(const std::vector<RemoteArgument>& values);

    Settings settings_;
    fw::HostWaitIndicator wait_;
    fw::ScreenRules rules_;
    std::string operation_;
    double feeBefore_ = 0;
    std::optional<double> installmentBefore_;
    std::vector<std::string> deletedOwner_;
    double deletedInstallment_ = 0;
};

}  // namespace vnd::screens
