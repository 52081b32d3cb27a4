/*
 * Builds the bank tab. The constructor creates cdsBANCO in the screen's data, sets up the widgets,
 * marks the key field and the read-only columns, and blocks inserts. enter binds dtsPadrao and
 * loads the table. declare registers cdsBANCO with its history table and the page's reload.
 */
#include "screens/pargeral/general/banco_tab.h"

#include "gateway/abort.h"
#include "ui_banco_tab.h"

namespace vnd::screens {

// cdsBANCO is declared before banco_, so it is already bound when the loader receives it.
BancoTab::BancoTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral)
    : cdsBANCO(screen.data().addRecordSet(QStringLiteral("cdsBANCO"))),
      screen_(screen),
      page_(page),
      ui_(std::make_unique<Ui::BancoTab>()),
      banco_(cdsBANCO, netParGeral, {"getBANCO", "setBANCO"}, &screen) {
    ui_->setupUi(page);
    // CDBANCO is the key whose value the history action sends for the current bank.
    cdsBANCO.setKeyFields({"CDBANCO"});
    cdsBANCO.fieldProperties("CDBANCO").readOnly = true;
    cdsBANCO.fieldProperties("NMBANCO").readOnly = true;
    // Each insert on cdsBANCO reaches cdsBANCOBeforeInsert, which throws Abort to refuse it.
    cdsBANCO.events().beforeInsert = [this](RecordSet&) { cdsBANCOBeforeInsert(); };
    ui_->dbgBanco->setColumns({
        {.field = QStringLiteral("CDBANCO"), .title = QStringLiteral("Código"), .readOnly = true},
        {.field = QStringLiteral("NMBANCO"), .title = QStringLiteral("Nome"), .readOnly = true},
    });
}

BancoTab::~BancoTab() = default;

void BancoTab::enter() {
    screen_.dtsPadrao.setRecordSet(&cdsBANCO);
    screen_.setNameField(QStringLiteral("NMBANCO"));
    tshParBancoEnter();
}

void BancoTab::tshParBancoEnter() { banco_.loadIfInactive(); }

// While editing, the whole bank panel is disabled.
void BancoTab::lock(bool editingHere) { ui_->pnlBanco->setEnabled(!editingHere); }

void BancoTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsBANCO, {.toolbar = kEditedList, .history = "BANCO"});
    // The page's reload fetches cdsBANCO again through the same loader.
    declarations.page(page_, &cdsBANCO, [this] { banco_.reload(); });
}

void BancoTab::cdsBANCOBeforeInsert() { throw Abort(); }

}  // namespace vnd::screens
