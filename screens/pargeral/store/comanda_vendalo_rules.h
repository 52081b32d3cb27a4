#pragma once
// The order tickets of the store shown (cdsCOMANDAVENDALO) on the page "Comandas": the
// ticket's row rules (rules/store/loja_rules.h: a new ticket's number given, padded to ten and
// not registered for the store; the operator padded, an empty one the session's; the
// observation required; an empty date now, an empty situation active), with the screen's steps
// between them: the branch and the store of the store shown first, the operator's name after
// the operator (the logged-in operator's, or looked up, OPERADORNCAD when unknown). The number
// of a stored ticket cannot be changed. A failure shows its message and focuses the grid; the
// ticket stays in edit.

#include <QObject>
#include <memory>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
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
    void takeStore();
    void nameOperator();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
