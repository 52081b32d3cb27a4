#pragma once
// The order tickets of the store shown (cdsCOMANDAVENDALO) on the page "Comandas": the checks
// of a posted ticket and the defaults of a new one.
// - A new ticket needs a number, padded with zeros to ten; a number the store has already
//   (getPesqComandaVendalo) is refused. The number of a stored ticket cannot be changed.
// - The operator is padded to twelve and looked up; an empty one is the logged-in operator.
// - The observation is required; an empty date is now, an empty situation "A".
// - The branch and the store are the store's shown.
// A failure shows its message and focuses the grid; the ticket stays in edit.

#include <QObject>
#include <memory>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::fw {
class DataGrid;
}

namespace vnd::screens {

class ComandaVendaloRules : public QObject {
    Q_OBJECT
public:
    // cdsLOJA and cdsCOMANDAVENDALO must be registered in the screen.
    ComandaVendaloRules(fw::TfrmPadraoGrid& screen, QWidget* page, fw::DataGrid* grid,
                        const fw::TMessages& messages, ConnectionSource netParGeral);
    ~ComandaVendaloRules() override;

    void cdsCOMANDAVENDALOBeforePost();
    void cdsCOMANDAVENDALOAfterScroll();

private:
    void checkNumber();
    void checkOperator();
    [[noreturn]] void fail(const char* key) const;
    QString text(const char* field) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
