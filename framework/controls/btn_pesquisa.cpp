/*
 * The search button's click goes through runGuarded, so errors from the handlers are reported at
 * the click and do not propagate.
 */
#include "framework/controls/btn_pesquisa.h"

#include <QAbstractItemModel>

#include "framework/controls/event_boundary.h"
#include "framework/controls/record_set_model.h"

namespace vnd::fw {
namespace {

// Used whenever EmptyError is left empty.
const QString kDefaultEmptyError = QStringLiteral("Não há registros para pesquisa.");

}  // namespace

TBtnPesquisa::TBtnPesquisa(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setText(QStringLiteral("..."));
    connect(this, &QToolButton::clicked, this, [this] { runGuarded([this] { pesquisar(); }); });
}

void TBtnPesquisa::pesquisar() {
    bool proceed = true;
    // OnBeforePesq runs before the emptiness check because it may be what fills the list.
    if (OnBeforePesq) OnBeforePesq(proceed);
    if (!proceed) return;
    // list_ is a QPointer, so a model that has been destroyed reads as null and counts as empty.
    if (!list_ || list_->rowCount() == 0) {
        ShowWarning(emptyError_.isEmpty() ? kDefaultEmptyError : emptyError_);
        return;
    }
    const std::optional<int> row = dialogs().searchList(*list_, searchTitle(), style_);
    // A cancelled dialog skips OnAfterPesq and the focus change.
    if (!row) return;
    if (auto* model = qobject_cast<RecordSetModel*>(list_.data()); model && model->recordSet()) {
        // The record set is moved before OnAfterPesq, so the handler sees the picked row as
        // current.
        model->recordSet()->moveTo(*row);
    }
    if (OnAfterPesq) OnAfterPesq(*row);
    if (associate_) associate_->setFocus(Qt::OtherFocusReason);
}

}  // namespace vnd::fw
