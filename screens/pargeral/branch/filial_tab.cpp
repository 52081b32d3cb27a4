/*
 * Builds the Filial tab of the parameters screen. It creates cdsPARAVEND and cdsContratoFil with
 * their loaders, lays out the tab and its two embedded pages, and hooks record-set events,
 * controls and key filters. The frame calls enter, lock and declare; the branch filter decides
 * which branch is loaded, and tab changes pick the record set that dtsPadrao shows. Controls not
 * bound to fields (the tax number and two combos) are filled after each scroll and cleared when
 * the row closes. Lookups and post rules are built last, since they need the page's controls and
 * the registered record sets.
 */
#include "screens/pargeral/branch/filial_tab.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "framework/controls/edit_mask_support.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/required_control.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_person.h"
#include "framework/core/consiste_text.h"
#include "framework/core/cost_types.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/dialogs.h"
#include "framework/core/host_values.h"
#include "framework/core/wait_animation.h"
#include "gateway/abort.h"
#include "screens/pargeral/branch/filial_lookups.h"
#include "screens/pargeral/branch/filial_messages.h"
#include "screens/pargeral/branch/list_only_combo.h"
#include "screens/pargeral/branch/paravend_display.h"
#include "screens/pargeral/branch/paravend_rules.h"
#include "ui_filial_tab.h"
#include "ui_frente_caixa_page.h"
#include "ui_gestao_vendas_page.h"

namespace vnd::screens {
namespace {

// Edits that take digits only (Backspace, Tab and Enter always pass).
constexpr const char* kDigitEdits[] = {
    "dbeNRDIASVENDA",    "dbeNRDIAFATVEND",    "dbeQTDIGCDIDCON",  "dbeNRPOSINICONS",
    "dbeNRPOSFINCONS",   "dbeNRLanAntDP",      "dbeNRLanPosDP",    "dbcQtdeDigCom",
    "dbeDiasFech",       "dbeMaxDias",         "dbeDigMaxNSU",     "dbeMaxDiasCadImp",
    "dbeNRMINEXPVENDA",  "dbeTimerLimpezaTAA", "dbeNRPOSNVBEMA",   "dbeNRPOSNV1EPSON",
    "dbeNRPOSNV2EPSON",  "dbeNrMaxPesMesa",    "dbeAPPMENUCONFTE", "dbeIDREFQRCODECAT",
    "dbeNRSEGREQVALPRE", "dbeNRTEMPOCOREBANC",
};

// Pages are addressed by widget and their index is looked up each time.
void setPageEnabled(QTabWidget* pages, QWidget* page, bool enabled) {
    pages->setTabEnabled(pages->indexOf(page), enabled);
}

// The combo item at the 1-based position stored in the field; none for an empty or unknown
// position.
int comboIndexOf(const QString& storedPosition) {
    // Example: a stored "3" selects item 2; an empty or non-numeric text gives -1, which means no
    // selection.
    bool number = false;
    const int position = storedPosition.toInt(&number);
    return number ? position - 1 : -1;
}

void selectQuietly(QComboBox* combo, int index) {
    const QSignalBlocker hold(combo);
    // An index past the list, such as 7 with 4 items, shows no selection; the blocker keeps the
    // combo's signals silent while the row is only being displayed.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

}  // namespace

// Both record sets are registered in the initialiser list, so their data sources exist when the
// lookups and rules are created at the end of the body.
FilialTab::FilialTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral,
                     ConnectionSource netCustProd)
    : cdsPARAVEND(screen.data().addRecordSet(QStringLiteral("cdsPARAVEND"))),
      cdsContratoFil(screen.data().addRecordSet(QStringLiteral("cdsContratoFil"))),
      screen_(screen),
      page_(page),
      ui_(std::make_unique<Ui::FilialTab>()),
      frenteCaixa_(std::make_unique<Ui::FrenteCaixaPage>()),
      gestaoVendas_(std::make_unique<Ui::GestaoVendasPage>()),
      messages_(filialMessages()),
      netCustProd_(std::move(netCustProd)),
      paravend_(cdsPARAVEND, netParGeral, {"getPARAVEND", "setPARAVEND"}, &screen, {"CDFILIAL"}),
      contrato_(cdsContratoFil, netParGeral, {"getCONTRATOFIL", "setCONTRATOFIL"}, &screen,
                {"CDFILIAL"}) {
    ui_->setupUi(page);
    // The two embedded pages are set up into sheets that the tab's own setupUi creates, so they
    // must come after it.
    frenteCaixa_->setupUi(ui_->tshParFilial1);
    gestaoVendas_->setupUi(ui_->tshGestaoVendas);
    // The designer's mask is kept before any row changes it, so that clearing can restore it.
    taxNumberMask_ = fw::editMaskOf(frenteCaixa_->medNRINSJURCLIE);

    cdsPARAVEND.setKeyFields({"CDFILIAL"});
    cdsContratoFil.setKeyFields({"CDFILIAL"});
    installParavendDisplay(cdsPARAVEND, messages_);

    RecordSetEvents& paravend = cdsPARAVEND.events();
    paravend.beforePost = [this](RecordSet&) { cdsPARAVENDBeforePost(); };
    paravend.afterPost.add([this](RecordSet&) { cdsPARAVENDAfterPost(); });
    paravend.afterScroll = [this](RecordSet&) { cdsPARAVENDAfterScroll(); };
    paravend.afterCancel = [this](RecordSet&) { cdsPARAVENDAfterCancel(); };
    RecordSetEvents& contrato = cdsContratoFil.events();
    contrato.beforePost = [this](RecordSet&) { cdsContratoFilBeforePost(); };
    // Closing the row (a new branch in the filter) leaves nothing of it in the unbound controls.
    connect(screen.data().dataSourceOf(QStringLiteral("cdsPARAVEND")),
            &fw::DataSource::stateChanged, this, [this] {
                if (!cdsPARAVEND.active()) clearUnboundControls();
            });

    // The filter closes both rows when the branch changes and reaches pgcParFilialChange once a
    // branch is chosen.
    filter_ = new BranchFilter({.codeEdit = ui_->medFilial,
                                .nameEdit = ui_->edtNmFilial,
                                .searchButton = ui_->btnFilial,
                                .messages = &messages_,
                                .notFoundKey = QStringLiteral("FILIALNCAD"),
                                .requiredKey = QStringLiteral("FILIALDEVINF"),
                                .closeRows = [this] { closeBranchRows(); },
                                .branchChosen = [this] { pgcParFilialChange(); }});
    fw::onExit(ui_->pnlFiltroParFilial, [this] { pnlFiltroParFilialExit(); });
    installControls();
    installKeyFilters();

    // The rules receive the lookups, so they are built after them.
    lookups_ = std::make_unique<FilialLookups>(screen, page, netParGeral);
    rules_ = std::make_unique<ParavendRules>(screen, page, *lookups_, netParGeral);
}

FilialTab::~FilialTab() = default;

void FilialTab::installControls() {
    connect(ui_->pgcParFilial, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParFilialChange(); }));
    connect(ui_->pgcIntSiteFil, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParFilialChange(); }));
    connect(ui_->cbbIDCUSFOPRECO, &QComboBox::activated, this,
            fw::guarded([this] { cbbIDCUSFOPRECOChange(); }));
    connect(gestaoVendas_->cbbIDGERACAOTC, &QComboBox::activated, this,
            fw::guarded([this] { cbbIDGERACAOTCChange(); }));
    connect(frenteCaixa_->btnStringHotel, &QToolButton::clicked, this,
            fw::guarded([this] { btnStringHotelClick(); }));
    // Clicks on the contract editor are caught on its viewport; see eventFilter.
    ui_->dbrContratoFil->viewport()->installEventFilter(this);
}

void FilialTab::installKeyFilters() {
    for (const char* name : kDigitEdits) {
        fw::installKeyFilter(fw::requiredControl<QLineEdit>(page_, name), fw::digitsOnly());
    }
    refuseTyping(ui_->dbeGeraContabil);
    // Backspace on the sale-type combo clears IDTPVENDACONS, but only while the row is in edit or
    // insert.
    refuseTypingClearOnBackspace(frenteCaixa_->dbcIDTPVENDACONS, [this] {
        if (isEditing(cdsPARAVEND.state())) cdsPARAVEND.field("IDTPVENDACONS").setNull();
    });
}

// --- the frame's view of the tab

void FilialTab::enter() {
    screen_.setNameField(QString());
    // dtsPadrao follows the visible sheet: the contract sheet uses cdsContratoFil, and every other
    // sheet uses cdsPARAVEND.
    screen_.dtsPadrao.setRecordSet(contractCurrent() ? &cdsContratoFil : &cdsPARAVEND);
    frenteCaixa_->dbeMaxDias->setEnabled(!fw::ModuFili());
    // The row is loaded when the user leaves the filter.
    if (filter_->fillEmpty()) return;
    if (contractCurrent()) {
        tshContratoFilEnter();
    } else {
        tshParFilial1Enter();
    }
}

// Example: with the contract in edit, the four branch pages and Dados Gerais are disabled and the
// contract sheet stays enabled; with cdsPARAVEND in edit, only the contract sheet is disabled.
void FilialTab::lock(bool editingHere) {
    ui_->pnlFiltroParFilial->setEnabled(!editingHere);
    const bool contractEditing = editingHere && isEditing(cdsContratoFil.state());
    const bool paravendEditing = editingHere && isEditing(cdsPARAVEND.state());
    for (QWidget* branchPage :
         {ui_->tshParFilial1, ui_->tshRegrasPreco, ui_->tshConsolidacao, ui_->tshGestaoVendas}) {
        setPageEnabled(ui_->pgcParFilial, branchPage, !contractEditing);
    }
    setPageEnabled(ui_->pgcIntSiteFil, ui_->tshDadosGerais, !contractEditing);
    setPageEnabled(ui_->pgcIntSiteFil, ui_->tshContratoFil, !paravendEditing);
}

void FilialTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsPARAVEND, {.toolbar = kSingleRow, .history = "PARAVEND"});
    declarations.recordSet(cdsContratoFil, {.toolbar = {.include = Include::WhileEmpty,
                                                        .remove = true,
                                                        .search = false,
                                                        .navigate = false},
                                            .history = "CONTRATOFIL"});
    for (QWidget* branchPage :
         {ui_->tshParFilial1, ui_->tshRegrasPreco, ui_->tshConsolidacao, ui_->tshGestaoVendas,
          ui_->tshDadosGerais, ui_->tshCfeSat, ui_->tshNfceXml}) {
        // The reload reads the branch from the filter when it runs, so it follows whatever branch
        // is typed by then.
        declarations.page(branchPage, &cdsPARAVEND,
                          [this] { paravend_.load({requiredBranch().toStdString()}); });
    }
    declarations.page(ui_->tshContratoFil, &cdsContratoFil,
                      [this] { contrato_.load({requiredBranch().toStdString()}); });
}

// --- tab changes and loading

void FilialTab::pgcParFilialChange() {
    if (!tabCurrent()) return;
    // While editing, the record set is not switched; the contract sheet is only left when
    // cdsPARAVEND is the one being edited.
    if (screen_.dtsPadrao.editing()) {
        // The contract cannot be reached while the branch row is edited.
        if (screen_.dtsPadrao.recordSet() != &cdsContratoFil &&
            ui_->pgcParFilial->currentWidget() == ui_->tshIntSiteFil) {
            ui_->pgcIntSiteFil->setCurrentWidget(ui_->tshDadosGerais);
        }
        return;
    }
    if (contractCurrent()) {
        screen_.dtsPadrao.setRecordSet(&cdsContratoFil);
        tshContratoFilEnter();
    } else {
        screen_.dtsPadrao.setRecordSet(&cdsPARAVEND);
        tshParFilial1Enter();
    }
}

void FilialTab::tshParFilial1Enter() {
    const QString branch = requiredBranch();
    // No reload happens when the row of this branch is already loaded.
    if (paravend_.holds({branch.toStdString()})) return;
    // Cost types are filled before the load, so the scroll that follows finds the items it selects
    // by position.
    fillCostTypes();
    paravend_.load({branch.toStdString()});
}

void FilialTab::tshContratoFilEnter() {
    const QString branch = requiredBranch();
    if (contrato_.holds({branch.toStdString()})) return;
    contrato_.load({branch.toStdString()});
}

void FilialTab::fillCostTypes() {
    // The wait animation and the signal blocker are held for the whole refill, so clearing and
    // adding emit no index changes.
    const fw::WaitScope wait(&screen_, 1);
    QComboBox* costs = ui_->cbbIDCUSFOPRECO;
    const QSignalBlocker hold(costs);
    costs->clear();
    costs->addItems(fw::ListaTipoCusto(netCustProd_()));
}

// --- the branch filter

void FilialTab::closeBranchRows() {
    cdsPARAVEND.close();
    cdsContratoFil.close();
}

void FilialTab::pnlFiltroParFilialExit() {
    QTabWidget* franchise = gestaoVendas_->pgcParFilial5;
    QWidget* franchisor = gestaoVendas_->tshMatriz;
    QWidget* franchisee = gestaoVendas_->tshFranq;
    if (fw::ModuFili()) {
        setPageEnabled(franchise, franchisor, false);
        setPageEnabled(franchise, franchisee, false);
        return;
    }
    // The host's own branch is the franchisor; every other branch a franchisee.
    const bool own = filter_->typed() == fw::FiliProc();
    setPageEnabled(franchise, franchisor, own);
    setPageEnabled(franchise, franchisee, !own);
    franchise->setCurrentWidget(own ? franchisor : franchisee);
}

// --- record-set handlers

void FilialTab::addPostCheck(ParavendCheckPoint point, std::function<void()> check) {
    rules_->addPostCheck(point, std::move(check));
}

void FilialTab::cdsPARAVENDBeforePost() { rules_->cdsPARAVENDBeforePost(); }

// Runs after the loader's save of the row.
void FilialTab::cdsPARAVENDAfterPost() { rules_->afterPost(); }

void FilialTab::cdsPARAVENDAfterScroll() {
    // A negative row means none is current, as when the result is empty.
    if (cdsPARAVEND.currentRow() < 0) {
        clearUnboundControls();
    } else {
        const auto text = [this](const char* field) {
            return QString::fromStdString(cdsPARAVEND.field(field).asString());
        };
        QLineEdit* taxNumber = frenteCaixa_->medNRINSJURCLIE;
        {
            const QSignalBlocker hold(taxNumber);
            const QString mask = fw::PictPess(text("IDTPIJURCLIE"));
            // The mask comes from the person type; when PictPess yields nothing, the designer's
            // mask is restored.
            fw::setEditMask(taxNumber, mask.isEmpty() ? taxNumberMask_ : mask);
            taxNumber->setText(text("NRINSJURCLIE"));
        }
        // The fields store 1-based positions; see comboIndexOf.
        selectQuietly(ui_->cbbIDCUSFOPRECO, comboIndexOf(text("IDCUSFOPRECO")));
        selectQuietly(gestaoVendas_->cbbIDGERACAOTC, comboIndexOf(text("IDGERACAOTC")));
    }
    // The rules run after the controls show the row.
    rules_->afterScroll();
}

// After a cancel, the unbound controls are shown again from the row's values.
void FilialTab::cdsPARAVENDAfterCancel() { cdsPARAVENDAfterScroll(); }

void FilialTab::cdsContratoFilBeforePost() {
    const std::string branch = requiredBranch().toStdString();
    const RecordField key = cdsContratoFil.field("CDFILIAL");
    // The key is set to the filter branch, so the contract is posted under the branch being shown.
    if (key.asString() != branch) key.setString(branch);
    // An empty contract text puts the focus on the editor and shows CONTRATOFIL_DEVE.
    if (fw::EmptyString(QString::fromStdString(cdsContratoFil.field("TXCONTRATOFIL").asString()))) {
        ui_->dbrContratoFil->setFocus(Qt::OtherFocusReason);
        fw::MensErro(messages_.Msg(QStringLiteral("CONTRATOFIL_DEVE")), true);
    }
}

void FilialTab::clearUnboundControls() {
    QLineEdit* taxNumber = frenteCaixa_->medNRINSJURCLIE;
    {
        const QSignalBlocker hold(taxNumber);
        fw::setEditMask(taxNumber, taxNumberMask_);
        taxNumber->clear();
    }
    selectQuietly(ui_->cbbIDCUSFOPRECO, -1);
    selectQuietly(gestaoVendas_->cbbIDGERACAOTC, -1);
}

// --- controls

void FilialTab::cbbIDCUSFOPRECOChange() { putParavendInEdit(); }

void FilialTab::cbbIDGERACAOTCChange() { putParavendInEdit(); }

void FilialTab::putParavendInEdit() {
    // A combo choice starts an edit only when a row exists and it is not already in edit or
    // insert.
    if (cdsPARAVEND.currentRow() < 0 || isEditing(cdsPARAVEND.state())) return;
    cdsPARAVEND.edit();
}

void FilialTab::btnStringHotelClick() {
    if (cdsPARAVEND.currentRow() < 0) return;
    // The row enters edit before the dialog opens, so it stays in edit even when the dialog is
    // cancelled.
    if (!isEditing(cdsPARAVEND.state())) cdsPARAVEND.edit();
    const RecordField hotel = cdsPARAVEND.field("DSSTRINGHOTEL");
    const std::optional<QString> chosen =
        fw::dialogs().editConnectionString(QString::fromStdString(hotel.asString()));
    if (!chosen) return;
    // An emptied string is stored as null, not as an empty text.
    if (chosen->isEmpty()) {
        hotel.setNull();
    } else {
        hotel.setString(chosen->toStdString());
    }
}

void FilialTab::dbrContratoFilClick() {
    // A click on the contract runs the screen's verification only in browse state.
    if (screen_.dtsPadrao.state() == RecordSetState::Browse) screen_.sbtVerificarClick();
}

bool FilialTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->dbrContratoFil->viewport() && event->type() == QEvent::MouseButtonPress) {
        fw::runGuarded([this] { dbrContratoFilClick(); });
    }
    // Returning false lets the press reach the editor as usual.
    return false;
}

// --- helpers

QString FilialTab::requiredBranch() const { return filter_->required(); }

bool FilialTab::contractCurrent() const {
    return ui_->pgcParFilial->currentWidget() == ui_->tshIntSiteFil &&
           ui_->pgcIntSiteFil->currentWidget() == ui_->tshContratoFil;
}

bool FilialTab::tabCurrent() const {
    const QWidget* current = screen_.pgcPadrao->currentWidget();
    // The tab counts as current when the frame's current page is this page or contains it.
    return current && (current == page_ || current->isAncestorOf(page_));
}

}  // namespace vnd::screens
