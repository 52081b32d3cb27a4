#include "screens/pargeral/frame/history_action.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <optional>

#include "framework/controls/event_boundary.h"
#include "framework/controls/field_captions.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/field_value.h"
#include "module/screen_window.h"
#include "screens/auxiliary/history/frm_historico.h"

namespace vnd::screens {
namespace {

// The server's table of each record set whose history the screen shows.
struct HistoryTable {
    const char* recordSet;
    const char* table;
};

constexpr HistoryTable kHistoryTables[] = {
    {"cdsPARAMGERAL", "PARAMGERAL"},     {"cdsGERPARAMGERAL", "GERPARAMGERAL"},
    {"cdsPARAMFISCAL", "PARAMFISCAL"},   {"cdsBANCO", "BANCO"},
    {"cdsPARAVEND", "PARAVEND"},         {"cdsContratoFil", "CONTRATOFIL"},
    {"cdsContratoGer", "CONTRATOGERAL"},
};

struct HistoryRecord {
    QString table;
    QString key;  // the key values of the current row joined by "/", as the server writes it
};

// The record whose history the action shows: the current row of a listed record set that
// browses and names its key fields.
std::optional<HistoryRecord> historyRecordOf(const RecordSet* set) {
    if (!set || set->state() != RecordSetState::Browse || set->currentRow() < 0 ||
        set->keyFields().empty()) {
        return std::nullopt;
    }
    const QString name = QString::fromStdString(set->name());
    for (const HistoryTable& entry : kHistoryTables) {
        if (name.compare(QLatin1String(entry.recordSet), Qt::CaseInsensitive) != 0) continue;
        QString key;
        for (const std::string& field : set->keyFields()) {
            if (!key.isEmpty()) key += QLatin1Char('/');
            key += QString::fromStdString(canonicalText(set->value(set->fieldIndex(field))));
        }
        return HistoryRecord{QString::fromLatin1(entry.table), key};
    }
    return std::nullopt;
}

}  // namespace

HistoryAction::HistoryAction(fw::TfrmPadraoGrid& screen, ConnectionSource connection)
    : QObject(&screen),
      screen_(screen),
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
    mnuHistorico->setEnabled(historyRecordOf(screen_.dtsPadrao.recordSet()).has_value());
}

bool HistoryAction::keyDown(const QKeyEvent& key) {
    if (key.key() != Qt::Key_H || key.modifiers() != Qt::ControlModifier) return false;
    if (!mnuHistorico->isEnabled()) return false;
    mnuHistorico->trigger();
    return true;
}

void HistoryAction::sbtHistoricoClick() {
    const RecordSet* set = screen_.dtsPadrao.recordSet();
    const std::optional<HistoryRecord> record = historyRecordOf(set);
    if (!record) return;
    auxiliary::TfrmHistorico dialog(connection_(), record->table, record->key,
                                    fw::fieldCaptions(screen_, QString::fromStdString(set->name())),
                                    &screen_);
    dialog.FormCreate();
    module::showModal(dialog);
}

}  // namespace vnd::screens
