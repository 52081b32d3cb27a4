#include "screens/pargeral/frame/history_action.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <stdexcept>

#include "framework/controls/event_boundary.h"
#include "framework/core/modal_screen.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/data_packet.h"
#include "gateway/record_set.h"
#include "screens/auxiliary/history/frm_historico.h"

namespace vnd::screens {
namespace {

// The table that keeps the history of the current row of the bound record set, while it
// browses one; null otherwise.
const char* historyTableOf(const RecordSet* set, const TabDeclarations& declarations) {
    if (!set || set->state() != RecordSetState::Browse || set->currentRow() < 0) return nullptr;
    return declarations.of(*set).history.table();
}

// The key fields of the current row and their values, as one row. The server puts them in the
// order of its table's key and refuses a key that misses one of them.
DataPacket currentKey(const RecordSet& set) {
    DataPacket key;
    Row& values = key.rows.emplace_back();
    for (const std::string& name : set.keyFields()) {
        const int field = set.fieldIndex(name);
        if (field < 0) {
            throw std::logic_error("Campo de chave " + name + " não encontrado em " + set.name());
        }
        key.fields.push_back(set.fields()[std::size_t(field)]);
        values.push_back(set.value(field));
    }
    return key;
}

}  // namespace

HistoryAction::HistoryAction(fw::TfrmPadraoGrid& screen, const TabDeclarations& declarations,
                             ConnectionSource connection)
    : QObject(&screen),
      screen_(screen),
      declarations_(declarations),
      connection_(std::move(connection)),
      mnuHistorico(screen.mnuManutencao->addAction(QStringLiteral("Histórico"))),
      sbtHistorico(new QToolButton(screen.panMenu)) {
    mnuHistorico->setObjectName(QStringLiteral("mnuHistorico"));
    mnuHistorico->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The screen handles its keys itself (FormKeyDown); the shortcut is only shown in the menu.
    mnuHistorico->setShortcutContext(Qt::WidgetShortcut);
    mnuHistorico->setEnabled(false);
    sbtHistorico->setObjectName(QStringLiteral("sbtHistorico"));
    sbtHistorico->setDefaultAction(mnuHistorico);
    sbtHistorico->setFocusPolicy(Qt::NoFocus);
    sbtHistorico->setAutoRaise(true);
    auto* toolbar = static_cast<QBoxLayout*>(screen.panMenu->layout());
    toolbar->insertWidget(toolbar->indexOf(screen.sbtImprimir), sbtHistorico);
    connect(mnuHistorico, &QAction::triggered, this, fw::guarded([this] { sbtHistoricoClick(); }));
}

void HistoryAction::update() {
    mnuHistorico->setEnabled(historyTableOf(screen_.dtsPadrao.recordSet(), declarations_) !=
                             nullptr);
}

bool HistoryAction::keyDown(const QKeyEvent& key) {
    if (key.key() != Qt::Key_H || key.modifiers() != Qt::ControlModifier) return false;
    if (!mnuHistorico->isEnabled()) return false;
    mnuHistorico->trigger();
    return true;
}

void HistoryAction::sbtHistoricoClick() {
    const RecordSet* set = screen_.dtsPadrao.recordSet();
    const char* table = historyTableOf(set, declarations_);
    if (!table) return;
    auxiliary::TfrmHistorico dialog(connection_(), QString::fromLatin1(table), currentKey(*set),
                                    &screen_);
    dialog.FormCreate();
    fw::showModal(dialog);
}

}  // namespace vnd::screens
