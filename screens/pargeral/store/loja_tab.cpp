/*
 * Builds the store tab. It sets up its UI pages, registers the cdsLOJA and cdsCOMANDAVENDALO
 * record sets with their loaders, and then creates the translations, lookups, enabling rules, post
 * rules and ticket rules that depend on them. A branch filter decides which branch's stores are
 * loaded. Page changes rebind the screen's shared data source to the stores or the tickets and
 * load what the shown page needs. Store posts run LojaRules before the save and refresh the local
 * cache after it, and each scroll or cancel reapplies the enabling rules.
 */
#include "screens/pargeral/store/loja_tab.h"

#include <QComboBox>
#include <QLineEdit>

#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/record_set_row.h"
#include "framework/controls/required_control.h"
#include "framework/core/host_values.h"
#include "gateway/abort.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/store/comanda_vendalo_rules.h"
#include "screens/pargeral/store/loja_display.h"
#include "screens/pargeral/store/loja_enabling.h"
#include "screens/pargeral/store/loja_lookups.h"
#include "screens/pargeral/store/loja_messages.h"
#include "screens/pargeral/store/loja_rules.h"
#include "ui_loja_frente_caixa1_page.h"
#include "ui_loja_frente_caixa2_page.h"
#include "ui_loja_frente_caixa3_page.h"
#include "ui_loja_frente_caixa4_page.h"
#include "ui_loja_tab.h"

namespace vnd::screens {
namespace {

// Edits that take digits only (Backspace, Tab and Enter always pass).
constexpr const char* kDigitEdits[] = {
    "dbelCDTABEPREC", "dbeCDALMOXARIFE", "dbeCDLOCALESTOQ", "dbeCDTIPOOPERLOJA",
    "dbeNrMesaPadrao", "dbeNRMINSEMCONS", "dbePrazoTroca",  "dbeLimitador",
    "dbeQTMAXPEDVENDALO",
};
// Codes typed with digits and the separator of their levels.
constexpr const char* kDottedCodeEdits[] = {
    "dbeCDVENDPADRAO",  "dbeCDGRPOCORPED",  "dbeCDGRPOCORCAN",
    "dbeCDGRPOCORCANCUP", "dbeCDGRPOCORDESC", "dbeCDGROBENVMENSP",
};

}  // namespace

// loja_ loads stores keyed by branch alone, while comandas_ loads tickets keyed by branch and
// store.
LojaTab::LojaTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral)
    : cdsLOJA(screen.data().addRecordSet(QStringLiteral("cdsLOJA"))),
      cdsCOMANDAVENDALO(screen.data().addRecordSet(QStringLiteral("cdsCOMANDAVENDALO"))),
      screen_(screen),
      page_(page),
      ui_(std::make_unique<Ui::LojaTab>()),
      frente1_(std::make_unique<Ui::LojaFrenteCaixa1Page>()),
      frente2_(std::make_unique<Ui::LojaFrenteCaixa2Page>()),
      frente3_(std::make_unique<Ui::LojaFrenteCaixa3Page>()),
      frente4_(std::make_unique<Ui::LojaFrenteCaixa4Page>()),
      messages_(lojaMessages()),
      loja_(cdsLOJA, netParGeral, {"getLOJA", "setLOJA"}, &screen, {"CDFILIAL"}),
      comandas_(cdsCOMANDAVENDALO, netParGeral, {"getComandaVendalo", "setCOMANDAVENDALO"},
                &screen, {"CDFILIAL", "CDLOJA"}) {
    ui_->setupUi(page);
    // The four pages are built inside sheets created by the main form, so ui_ must be set up
    // first.
    frente1_->setupUi(ui_->tshParLojaCon1);
    frente2_->setupUi(ui_->tshParLojaCon2);
    frente3_->setupUi(ui_->tshParLojaCon3);
    frente4_->setupUi(ui_->tshParLojaCon4);

    cdsLOJA.setKeyFields({"CDFILIAL", "CDLOJA"});
    cdsCOMANDAVENDALO.setKeyFields({"CDFILIAL", "CDLOJA", "DSCOMANDAVENDALO"});
    installLojaDisplay(cdsLOJA, messages_);
    installComandaVendaloDisplay(cdsCOMANDAVENDALO, messages_);
    comandas_.follow(cdsLOJA);
    // The two flags say whether two optional fields are empty; the server stores what the
    // change log says whatever they are.
    loja_.setSaveArguments([this] {
        return TableLoader::Arguments{fw::fieldText(cdsLOJA, "NRMINSEMCONS").isEmpty(),
                                      fw::fieldText(cdsLOJA, "CDPRODTXEXCEDE").isEmpty()};
    });

    RecordSetEvents& loja = cdsLOJA.events();
    // Stores are registered elsewhere: none is added here.
    loja.beforeInsert = [](RecordSet&) { throw Abort(); };
    // rules_ is created later in this constructor. The handler only dereferences it when a post
    // happens, after construction.
    loja.beforePost = [this](RecordSet&) { rules_->cdsLOJABeforePost(); };
    loja.afterPost.add([this](RecordSet&) { cdsLOJAAfterPost(); });
    loja.afterScroll.add([this](RecordSet&) { cdsLOJAAfterScroll(); });
    // A cancel restores the row's values, so the same enabling pass as a scroll resyncs the
    // controls.
    loja.afterCancel.add([this](RecordSet&) { cdsLOJAAfterScroll(); });

    // Changing branch closes both record sets through closeRows. A chosen branch reloads the same
    // way a page change does.
    filter_ = new BranchFilter({.codeEdit = ui_->medFilialLoja,
                                .nameEdit = ui_->edtNmFilialLoja,
                                .searchButton = ui_->btnFilialLoja,
                                .messages = &messages_,
                                .notFoundKey = QStringLiteral("FILIALNCAD"),
                                .requiredKey = QStringLiteral("FILIALDEVINF"),
                                .closeRows = [this] { closeStoreRows(); },
                                .branchChosen = [this] { pgcParLojaChange(); }});
    // Remembered so pgcParLojaChange can tell which page was left.
    leftStorePage_ = ui_->pgcParLoja->currentWidget();
    installGrids();
    installControls();
    installKeyFilters();

    // Lookups need cdsLOJA registered and the controls set up, and LojaRules needs the lookups, so
    // this order must hold.
    lookups_ = std::make_unique<LojaLookups>(screen, page, messages_);
    enabling_ = std::make_unique<LojaEnabling>(page);
    rules_ = std::make_unique<LojaRules>(screen, page, *lookups_);
    ticketRules_ = std::make_unique<ComandaVendaloRules>(screen, ui_->tshComandaVendalo,
                                                         ui_->dbgComandaVendalo, messages_,
                                                         netParGeral);
}

LojaTab::~LojaTab() = default;

void LojaTab::installGrids() {
    ui_->dbgLoja->setColumns({
        {.field = QStringLiteral("CDLOJA"), .title = QStringLiteral("Código"), .readOnly = true},
        {.field = QStringLiteral("NMLOJA"), .title = QStringLiteral("Nome"), .readOnly = true},
    });
    // The ticket grid's pick list offers the same two texts that the translation turns back into
    // "A" or "I".
    ui_->dbgComandaVendalo->setColumns({
        {.field = QStringLiteral("DSCOMANDAVENDALO"),
         .title = QStringLiteral("Comanda"),
         .keyFilter = fw::digitsOnly()},
        {.field = QStringLiteral("CDOPERADOR"),
         .title = QStringLiteral("Operador"),
         .keyFilter = fw::digitsOnly()},
        {.field = QStringLiteral("DTSITCOMANDAVENDALO"), .title = QStringLiteral("Data")},
        {.field = QStringLiteral("DSOBSCOMANDAVENDALO"), .title = QStringLiteral("Observação")},
        {.field = QStringLiteral("IDSITCOMANDAVENDALO"),
         .title = QStringLiteral("Situação"),
         .pickList = {messages_.Msg(QStringLiteral("ATIVA")),
                      messages_.Msg(QStringLiteral("INATIVA"))}},
    });
}

void LojaTab::installControls() {
    connect(ui_->pgcParLoja, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParLojaChange(); }));
    connect(ui_->pgcParLojaComanda, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParLojaChange(); }));
    // The production-message group cannot be searched while the filter is being changed.
    QWidget* messageGroupSearch = frente2_->btnPesqMsgProd;
    // Disables the message-group search while focus is inside the filter panel, and re-enables it
    // on leaving.
    fw::onEnter(ui_->pnlFiltroParLoja, [messageGroupSearch] {
        messageGroupSearch->setEnabled(false);
    });
    fw::onExit(ui_->pnlFiltroParLoja, [messageGroupSearch] { messageGroupSearch->setEnabled(true); });
}

void LojaTab::installKeyFilters() {
    for (const char* name : kDigitEdits) {
        fw::installKeyFilter(fw::requiredControl<QLineEdit>(page_, name), fw::digitsOnly());
    }
    for (const char* name : kDottedCodeEdits) {
        fw::installKeyFilter(fw::requiredControl<QLineEdit>(page_, name),
                             fw::accepting(QStringLiteral("0123456789.")));
    }
}

// --- the frame's view of the tab

void LojaTab::enter() {
    bindCurrentRecordSet();
    // The stores are loaded when the user leaves the filter.
    if (filter_->fillEmpty()) return;
    // Once the filter holds a branch, that branch's stores are loaded unless already held. Tickets
    // load only when their page is shown.
    tshParLoja1Enter();
    if (ticketsCurrent()) tshComandaVendaloEnter();
}

void LojaTab::lock(bool editingHere) {
    // While editing here, the filter and store list are disabled and sibling pages locked, so
    // branch or store cannot change during an edit.
    ui_->pnlFiltroParLoja->setEnabled(!editingHere);
    ui_->pnlLoja->setEnabled(!editingHere);
    for (QTabWidget* pages : {ui_->pgcParLoja, ui_->pgcParLojaFrente, ui_->pgcParLojaComanda}) {
        lockSiblingPages(pages, editingHere);
    }
}

void LojaTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsLOJA, {.toolbar = kEditedList, .history = "LOJA"});
    declarations.recordSet(cdsCOMANDAVENDALO,
                           {.toolbar = kMaintainedList, .history = "COMANDAVENDALO"});
    for (QWidget* storePage : {ui_->tshParLojaFrente, ui_->tshInfComanda, ui_->tshParLoja3,
                               ui_->tshParLoja5}) {
        // Each of these four pages is tied to cdsLOJA, with a reload that loads the stores of the
        // required branch.
        declarations.page(storePage, &cdsLOJA,
                          [this] { loja_.load({requiredBranch().toStdString()}); });
    }
    declarations.page(ui_->tshComandaVendalo, &cdsCOMANDAVENDALO, [this] { comandas_.reload(); });
}

// --- page changes and loading

void LojaTab::pgcParLojaChange() {
    // Leaving an inner page control returns it to its first page.
    QWidget* shown = ui_->pgcParLoja->currentWidget();
    // When the outer page changed, the inner control of the page just left returns to its first
    // page, and leftStorePage_ then records the new page. For example, leaving the front-cash page
    // sets pgcParLojaFrente back to tshParLojaCon1.
    if (shown != leftStorePage_) {
        if (leftStorePage_ == ui_->tshParLojaFrente) {
            ui_->pgcParLojaFrente->setCurrentWidget(ui_->tshParLojaCon1);
        } else if (leftStorePage_ == ui_->tshParLojaComanda) {
            ui_->pgcParLojaComanda->setCurrentWidget(ui_->tshInfComanda);
        }
        leftStorePage_ = shown;
    }
    // Nothing is rebound or loaded while the tab is hidden or the shared data source is editing,
    // so an edit in progress keeps its record set.
    if (!tabCurrent() || screen_.dtsPadrao.editing()) return;
    bindCurrentRecordSet();
    tshParLoja1Enter();
    if (ticketsCurrent()) tshComandaVendaloEnter();
}

// The header shows the store's name on the store's pages; the tickets have no name to show.
void LojaTab::bindCurrentRecordSet() {
    screen_.detachNameLabel();
    if (ticketsCurrent()) {
        // The ticket page binds cdsCOMANDAVENDALO and leaves the name label detached.
        screen_.dtsPadrao.setRecordSet(&cdsCOMANDAVENDALO);
        return;
    }
    screen_.dtsPadrao.setRecordSet(&cdsLOJA);
    screen_.setNameField(QStringLiteral("NMLOJA"));
    screen_.attachNameLabel();
}

void LojaTab::tshParLoja1Enter() {
    const QString branch = requiredBranch();
    // Skips the load when the loader already holds this branch's stores.
    if (loja_.holds({branch.toStdString()})) return;
    loja_.load({branch.toStdString()});
}

void LojaTab::tshComandaVendaloEnter() {
    // Tickets load once per opening: an already open ticket set, or a store set without a current
    // row, skips the load. The key is the current store's branch and code.
    if (cdsCOMANDAVENDALO.active() || cdsLOJA.currentRow() < 0) return;
    comandas_.load({fw::fieldText(cdsLOJA, "CDFILIAL").toStdString(),
                    fw::fieldText(cdsLOJA, "CDLOJA").toStdString()});
}

void LojaTab::closeStoreRows() {
    // Both are closed because the tickets belong to stores of the branch being left.
    cdsLOJA.close();
    cdsCOMANDAVENDALO.close();
}

// --- record-set handlers

void LojaTab::cdsLOJAAfterScroll() { enabling_->applyAll(); }

// Runs after the loader's save of the row, which throws when the save fails.
void LojaTab::cdsLOJAAfterPost() { fw::AtualizaLocalCache({QStringLiteral("LOJA")}); }

// --- helpers

QString LojaTab::requiredBranch() const { return filter_->required(); }

bool LojaTab::ticketsCurrent() const {
    // The tickets are current only when the outer control shows the ticket sheet and the inner
    // control shows the ticket list; the ticket information page counts as a store page.
    return ui_->pgcParLoja->currentWidget() == ui_->tshParLojaComanda &&
           ui_->pgcParLojaComanda->currentWidget() == ui_->tshComandaVendalo;
}

bool LojaTab::tabCurrent() const {
    const QWidget* current = screen_.pgcPadrao->currentWidget();
    // The tab is current when the frame's shown page is this page or contains it.
    return current && (current == page_ || current->isAncestorOf(page_));
}

}  // namespace vnd::screens
