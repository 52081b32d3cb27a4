#pragma once
// The behaviour of the grid dbgProduto over cdsPRODUTO ("Parâmetros Gerais Produto"):
//
// - keys: the flag columns take S or N (Imprime: S or N, and N makes production print grouped;
//   "Imp. Produção" takes nothing while the product is not printed; embalagem S or N; produção
//   T or P), putting a browsed row into edit; the digit columns take digits only; the pick-list
//   columns take no typing; spaces never reach a bar code;
// - leaving the keyboard-code, bar-code or fiscal-rule column checks it: a keyboard or bar code
//   of another product, or a fiscal rule that does not exist (typed 12, looked up as
//   0000000012), is refused with the focus on its column;
// - the fiscal-rule column's button lists every rule and writes the one chosen;
// - before a post the three checks run again, in the order rule, keyboard code, bar code.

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

class ProdutoGrid {
public:
    ProdutoGrid(fw::TfrmPadraoGrid& screen, fw::DataGrid* grid, RecordSet& cdsPRODUTO,
                const fw::TMessages& messages, ConnectionSource netParGeral);
    ~ProdutoGrid();

    // The grid's columns, in the order of the product's data.
    void installColumns();

    // Step by step, as the grid and the record set call them.
    bool dbgProdutoKeyPress(const QString& field, int key);
    void dbgProdutoColExit(const QString& field);
    void Vd_Teclado();
    void Vd_CodBarra();
    void Vd_RegraFisPdv();
    void btnRegraFisPdvClick();
    // The three checks of the codes, before the post.
    void checkCodes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
