#pragma once
// The code lookups of the "Loja" tab, each a fw::LookupField on its code edit:
// - the six products, typed by their product-tree code in an unbound edit that shows the
//   row's CDARV* field; a check writes the tree code, the product code and its name, and an
//   emptied edit empties the tree code and the product code (stock products only);
// - the default waiter (4 digits), the five occurrence groups (2), the price table of the
//   store's branch (3), the operation type (2, exits only, copying IDENTRSAIDOP), the stock
//   room and the location of the store's branch, and the default table of the store (4).
// A code not found raises its "não cadastrado" message; the page holding the code is made
// current and the code focused, the store staying in edit. The before-post flow runs the same
// checks through check().

#include <QObject>
#include <memory>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"

class QWidget;

namespace vnd::screens {

class LojaLookups : public QObject {
    Q_OBJECT
public:
    // Built after the controls exist and cdsLOJA is registered, before FormCreate binds them.
    LojaLookups(fw::TfrmPadraoGrid& screen, QWidget* lojaPage, const fw::TMessages& messages);
    ~LojaLookups() override;

    // The exit check of the lookup on the named code edit; throws std::logic_error for an edit
    // without a lookup.
    void check(const char* codeEdit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
