/*
 * Builds the receivables-integration tab with two sub-tabs. "Geral" holds the payment types
 * (cdsTIPORECE, changed only) and their installment fees. "Filial", under a branch filter, holds
 * the branch record's receivables fields (cdsPARAVEND), the branch's payment types
 * (cdsTIPORECEFILIAL) and their fees. The frame calls enter, lock and declare. The toolbar's
 * dtsPadrao follows the record set the user works in; a fee list takes it over while one of its
 * rows is edited.
 */
#include "screens/pargeral/receivables/integracao_rec_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/record_set_row.h"
#include "framework/controls/required_control.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_text.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/dialogs.h"
#include "framework/core/lookup_query.h"
#include "gateway/abort.h"
#include "gateway/remote_record_set.h"
#include "rules/receivables/tiporece_rules.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/receivables/fee_key_filter.h"
#include "screens/pargeral/receivables/fit_columns.h"
#include "screens/pargeral/receivables/installment_fees.h"
#include "screens/pargeral/receivables/receivables_lookups.h"
#include "screens/pargeral/receivables/receivables_messages.h"
#include "ui_integracao_rec_filial_page.h"
#include "ui_integracao_rec_geral_page.h"
#include "ui_integracao_rec_tab.h"

namespace vnd::screens {
namespace {

// One query serves both lookups: with P_TCDTIPORECE "T" it lists every type, otherwise only the
// code in P_CDTIPORECE.
const QString kPesqTipoReceSql = QStringLiteral(
    "SELECT CDTIPORECE, NMTIPORECE FROM TIPORECE WHERE ((CDTIPORECE = :P_CDTIPORECE) OR "
    "(:P_TCDTIPORECE = 'T')) ORDER BY CDTIPORECE");

// The fee policy: only confirm and cancel while a fee row is edited, nothing else.
constexpr ToolbarPolicy kFeeRows{.change = false, .search = false, .navigate = false};
// The payment types are changed only. Ctrl+Delete is not swallowed: the fee grid beside them
// deletes its rows with it, and a payment type refuses a delete by itself.
constexpr ToolbarPolicy kPaymentTypes{};

// For record sets another tab owns: that tab must register them first, or this throws
// std::logic_error.
RecordSet& registered(fw::TfrmPadraoGrid& screen, const char* name) {
    RecordSet* set = screen.data().recordSet(QString::fromLatin1(name));
    if (!set) throw std::logic_error(std::string(name) + " deve ser registrado antes.");
    return *set;
}

// Only the text "S" counts as set.
bool checked(RecordSet& row, const char* field) { return fw::fieldText(row, field) == "S"; }

// The branch's payment types as the server has them: getTIPORECEFIL with the code.
class RemoteBranchPaymentTypes : public rules::BranchPaymentTypes {
public:
    RemoteBranchPaymentTypes(ConnectionSource connection, QWidget* mainWindow)
        : connection_(std::move(connection)), wait_(mainWindow) {}

    // Any returned row means the branch already has the payment type; the third argument is left
    // empty.
    bool registered(const std::string& branch, const std::string& paymentType) override {
        RecordSet present;
        loadRecordSet(connection_(), "getTIPORECEFIL", {branch, paymentType, std::string()},
                      present, wait_);
        return present.rowCount() > 0;
    }

private:
    ConnectionSource connection_;
    fw::HostWaitIndicator wait_;
};

}  // namespace

// cdsPARAVEND is taken from the screen, not added, so its owning tab must be built before this
// one.
IntegracaoRecTab::IntegracaoRecTab(fw::TfrmPadraoGrid& screen, QWidget* page,
                                   ConnectionSource netParGeral, TableLoader& paravend)
    : cdsTIPORECE(screen.data().addRecordSet(QStringLiteral("cdsTIPORECE"))),
      cdsTIPORECEFILIAL(screen.data().addRecordSet(QStringLiteral("cdsTIPORECEFILIAL"))),
      cdsTaxaAdmParc(screen.data().addRecordSet(QStringLiteral("cdsTaxaAdmParc"))),
      cdsTaxaAdmParcFil(screen.data().addRecordSet(QStringLiteral("cdsTaxaAdmParcFil"))),
      cdsPARAVEND(registered(screen, "cdsPARAVEND")),
      screen_(screen),
      page_(page),
      ui_(std::make_unique<Ui::IntegracaoRecTab>()),
      geral_(std::make_unique<Ui::IntegracaoRecGeralPage>()),
      filial_(std::make_unique<Ui::IntegracaoRecFilialPage>()),
      messages_(receivablesMessages()),
      netParGeral_(netParGeral),
      tipoRece_(cdsTIPORECE, netParGeral, {"getTIPORECE", "setTIPORECE"}, &screen),
      tipoReceFil_(cdsTIPORECEFILIAL, netParGeral, {"getTIPORECEFIL", "setTIPORECEFIL"}, &screen,
                   {"CDFILIAL"}),
      paravend_(paravend) {
    // The sub-pages are set up inside pages the tab's own UI creates, so the tab's UI goes first.
    ui_->setupUi(page);
    geral_->setupUi(ui_->tshIntRecGeral);
    filial_->setupUi(ui_->tshIntRecFilial);
    ui_->pgcIntegracaoREC->setCurrentWidget(ui_->tshIntRecGeral);

    // A fee row's key is its owner's key plus the installment.
    cdsTIPORECE.setKeyFields({"CDTIPORECE"});
    cdsTIPORECEFILIAL.setKeyFields({"CDFILIAL", "CDTIPORECE"});
    cdsTaxaAdmParc.setKeyFields({"CDTIPORECE", "NUMPARCTAXA"});
    cdsTaxaAdmParcFil.setKeyFields({"CDFILIAL", "CDTIPORECE", "NUMPARCTAXA"});

    RecordSetEvents& types = cdsTIPORECE.events();
    types.beforeInsert = [](RecordSet&) { throw Abort(); };  // payment types come from the server
    types.beforeDelete = [](RecordSet&) { throw Abort(); };
    types.beforePost = [this](RecordSet&) { cdsTIPORECEBeforePost(); };
    types.afterScroll.add([this](RecordSet&) { cdsTIPORECEAfterScroll(); });
    types.afterCancel.add([this](RecordSet&) { applyEnabling(); });

    RecordSetEvents& branchTypes = cdsTIPORECEFILIAL.events();
    // A new branch row starts with financial generation on and the reconciler's account off, so
    // the two flags never start both set.
    branchTypes.onNewRecord = [](RecordSet& row) {
        row.field("IDGERAFINFIL").setString("S");
        row.field("IDCONTAREPVENDALO").setString("N");
    };
    // The new row has no owner key yet, so loading its fees closes them.
    branchTypes.afterInsert = [this](RecordSet&) {
        filial_->dbgTipoRec->setLookupButton(QStringLiteral("CDTIPORECE"), true);
        filial_->dbgTipoRec->setFocus(Qt::OtherFocusReason);
        branchFees_->load();
    };
    branchTypes.beforePost = [this](RecordSet&) { cdsTIPORECEFILIALBeforePost(); };
    branchTypes.afterPost.add([this](RecordSet&) { cdsTIPORECEFILIALAfterPost(); });
    // After a delete the branch's rows are loaded again.
    branchTypes.afterDelete.add([this](RecordSet&) { tipoReceFil_.reload(); });
    branchTypes.afterScroll.add([this](RecordSet&) { cdsTIPORECEFILIALAfterScroll(); });
    // A cancel runs the scroll handler, which hides the lookup button and loads the fees of the
    // row now current.
    branchTypes.afterCancel.add([this](RecordSet&) { cdsTIPORECEFILIALAfterScroll(); });

    // The filter's hooks: closeRows closes the branch's rows, and branchChosen loads the panels
    // for the branch chosen.
    filter_ = new BranchFilter({.codeEdit = filial_->medFiltroFili,
                                .nameEdit = filial_->edtNmFiltroFili,
                                .searchButton = filial_->btnFiltroFili,
                                .messages = &messages_,
                                .notFoundKey = QStringLiteral("FILIALNCAD"),
                                .requiredKey = QStringLiteral("FILIALDEVINF"),
                                .closeRows = [this] { closeBranchRows(); },
                                .branchChosen = [this] { branchPanelsEnter(); }});
    installGrids();
    installFees(netParGeral);
    installFeeGridClicks();
    installControls();
    // The series are those of the branch record's own branch: the record may be posted from
    // the "Filial" tab, whose branch is not the one of this tab's filter.
    lookups_ = std::make_unique<ReceivablesLookups>(
        page, messages_, [this] { return fw::fieldText(cdsPARAVEND, "CDFILIAL"); },
        screen.data().dataSourceOf(QStringLiteral("cdsTIPORECE")));
    installRules();
}

IntegracaoRecTab::~IntegracaoRecTab() = default;

void IntegracaoRecTab::installGrids() {
    geral_->dbgIntegracaoREC->setColumns({
        {.field = QStringLiteral("CDTIPORECE"),
         .title = QStringLiteral("Código"),
         .readOnly = true},
        {.field = QStringLiteral("NMTIPORECE"), .title = QStringLiteral("Nome"), .readOnly = true},
    });
    fitColumns(*geral_->dbgIntegracaoREC);
    fw::DataGrid* branchGrid = filial_->dbgTipoRec;
    branchGrid->setColumns({
        {.field = QStringLiteral("CDTIPORECE"), .title = QStringLiteral("Código")},
        {.field = QStringLiteral("NMTIPORECE"),
         .title = QStringLiteral("Tipo de Recebimento"),
         .readOnly = true},
    });
    fitColumns(*branchGrid);
    // The code is typed only into a new row; the name never.
    branchGrid->setKeyPressHandler([this](const QString& field, QKeyEvent& key) {
        // Tab, Return, Enter and Backtab always pass, so the user can leave the cell; true
        // swallows a key.
        const bool passes = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Return ||
                            key.key() == Qt::Key_Enter || key.key() == Qt::Key_Backtab;
        if (passes) return false;
        const bool inserting = cdsTIPORECEFILIAL.state() == RecordSetState::Insert;
        if (field == QLatin1String("NMTIPORECE"))
            return !key.text().isEmpty() || key.key() == Qt::Key_Delete;
        // The code takes keys only on a new row; on a saved row printable keys and Delete are
        // swallowed.
        if (field == QLatin1String("CDTIPORECE") && !inserting) {
            return !key.text().isEmpty() || key.key() == Qt::Key_Delete;
        }
        return false;
    });
    // The lookup button opens the list of payment types.
    connect(branchGrid, &fw::DataGrid::lookupClicked, this,
            fw::guarded([this] { pickBranchRowCode(); }));
}

void IntegracaoRecTab::installFees(ConnectionSource netParGeral) {
    fees_ =
        new InstallmentFees({.fees = &cdsTaxaAdmParc,
                             .recordSetName = QStringLiteral("cdsTaxaAdmParc"),
                             .grid = geral_->dbgTaxaAdmParc,
                             .connection = netParGeral,
                             .mainWindow = &screen_,
                             .messages = &messages_,
                             .loadMethod = "GetTaxaAdmParc",
                             .saveMethod = "SetTaxaAdmParc",
                             .ownerFields = {"CDTIPORECE"},
                             .owner = [this]() -> std::vector<std::string> {
                                 // Without a current payment type there is no owner, and the fees
                                 // close.
                                 if (cdsTIPORECE.currentRow() < 0) return {};
                                 return {fw::fieldText(cdsTIPORECE, "CDTIPORECE").toStdString()};
                             },
                             .editing = [this](bool on) { feeEditing(cdsTaxaAdmParc, on); }});
    branchFees_ = new InstallmentFees(
        {.fees = &cdsTaxaAdmParcFil,
         .recordSetName = QStringLiteral("cdsTaxaAdmParcFil"),
         .grid = filial_->dbgTaxaAdmParcFil,
         .connection = netParGeral,
         .mainWindow = &screen_,
         .messages = &messages_,
         .loadMethod = "GetTaxaAdmParcFil",
         .saveMethod = "SetTaxaAdmParcFil",
         .ownerFields = {"CDFILIAL", "CDTIPORECE"},
         .owner = [this]() -> std::vector<std::string> {
             // A branch row being inserted is not on the server yet, so it owns no fees.
             if (cdsTIPORECEFILIAL.currentRow() < 0 ||
                 cdsTIPORECEFILIAL.state() == RecordSetState::Insert) {
                 return {};
             }
             return {fw::fieldText(cdsTIPORECEFILIAL, "CDFILIAL").toStdString(),
                     fw::fieldText(cdsTIPORECEFILIAL, "CDTIPORECE").toStdString()};
         },
         .writable =
             [this] {
                 // Fees take rows only under a saved branch row.
                 return cdsTIPORECEFILIAL.rowCount() > 0 &&
                        cdsTIPORECEFILIAL.state() != RecordSetState::Insert;
             },
         .editing = [this](bool on) { feeEditing(cdsTaxaAdmParcFil, on); }});
}

// A fee grid is no place for the toolbar's delete, which acts on the payment type or the branch
// row: a click on a fee cell turns it off until the toolbar's next state change.
void IntegracaoRecTab::installFeeGridClicks() {
    for (fw::DataGrid* grid : {geral_->dbgTaxaAdmParc, filial_->dbgTaxaAdmParcFil}) {
        connect(grid, &QAbstractItemView::pressed, this, [this] { leaveDeleteOff(); });
    }
}

void IntegracaoRecTab::leaveDeleteOff() { screen_.mnuExcluir->setEnabled(false); }

// True when the focus is on either fee grid or inside one, such as its cell editor.
bool IntegracaoRecTab::inFeeGrid() const {
    const QWidget* focused = QApplication::focusWidget();
    for (const QWidget* grid : {static_cast<QWidget*>(geral_->dbgTaxaAdmParc),
                                static_cast<QWidget*>(filial_->dbgTaxaAdmParcFil)}) {
        if (focused && (focused == grid || grid->isAncestorOf(focused))) return true;
    }
    return false;
}

void IntegracaoRecTab::installControls() {
    connect(ui_->pgcIntegracaoREC, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcIntegracaoRECChange(); }));
    // All three percentage edits take the fee key filter: at most 3 integer digits and 2 decimals.
    for (QLineEdit* fee : {geral_->dbeGerVRTAXAADMI, filial_->dbeFilTpReceVRTAXAADMIFIL,
                           filial_->dbeTxAdminTxServ}) {
        installFeeKeyFilter(fee);
    }
    fw::installKeyFilter(filial_->dbeFilTpReceCDFORMPGTO, fw::digitsOnly());
    fw::installKeyFilter(filial_->dbeFilTpReceNRDIASADMIFIL, fw::digitsOnly());

    // One handler serves all four boxes: the first argument picks the branch row, the second says
    // whether the reconciler's box was clicked.
    connect(geral_->dckFinFechaCupom, &QCheckBox::clicked, this,
            fw::guarded([this] { financialBoxClicked(false, false); }));
    connect(geral_->dckGeraContaPrevRepVENDALO, &QCheckBox::clicked, this,
            fw::guarded([this] { financialBoxClicked(false, true); }));
    connect(filial_->dckFinFechaCupomFilial, &QCheckBox::clicked, this,
            fw::guarded([this] { financialBoxClicked(true, false); }));
    connect(filial_->dckGeraContaPrevRepVENDALOFilial, &QCheckBox::clicked, this,
            fw::guarded([this] { financialBoxClicked(true, true); }));
    connect(filial_->dckUtFechaCupom, &QCheckBox::clicked, this,
            fw::guarded([this] { dckUtFechaCupomClick(); }));
    connect(filial_->dckAprovAuto, &QCheckBox::clicked, this,
            fw::guarded([this] { dckAprovAutoClick(); }));
    // On leaving the closing box, the branch rule closingRequired runs, but only while a branch
    // row is edited.
    fw::onExit(filial_->dckFinFechaCupomFilial, [this] {
        if (isEditing(cdsTIPORECEFILIAL.state())) branchRules_->run("closingRequired");
    });

    // The toolbar follows the panel the user works in; leaving one with a pending row posts it
    // (not when moving from the payment-type grid into its row's controls).
    fw::onEnter(filial_->pnlParavendRec, [this] {
        // The toolbar is not retargeted while a record is edited, so an edit in progress keeps it.
        if (!screen_.dtsPadrao.editing()) screen_.dtsPadrao.setRecordSet(&cdsPARAVEND);
    });
    fw::onExit(filial_->pnlParavendRec, [this] {
        if (isEditing(cdsPARAVEND.state())) cdsPARAVEND.post();
    });
    fw::onEnter(filial_->pnlTipoReceFil, [this] {
        if (!screen_.dtsPadrao.editing()) screen_.dtsPadrao.setRecordSet(&cdsTIPORECEFILIAL);
    });
    fw::onExit(filial_->pnlTipoReceFil, [this] {
        if (isEditing(cdsTIPORECEFILIAL.state())) cdsTIPORECEFILIAL.post();
    });
    // The series belong to a branch: leaving their edit asks for one in the filter.
    fw::onExit(filial_->dbeFilCDSERIECNTREC, [this] { requiredBranch(); });
    // Leaving the grid on a new row checks any typed code without requiring one; an empty code is
    // refused only at the post.
    fw::onExit(filial_->dbgTipoRec, [this] {
        if (cdsTIPORECEFILIAL.state() == RecordSetState::Insert) checkNewBranchRowCode(false);
    });
}

// --- the frame's view of the tab

void IntegracaoRecTab::enter() {
    // The toolbar is bound first. "Geral" loads its types only once; "Filial" loads its panels
    // unless the filter's fillEmpty returns true.
    bindCurrentRecordSet();
    if (!branchCurrent()) {
        tshIntRecGeralEnter();
        return;
    }
    if (filter_->fillEmpty()) return;
    branchPanelsEnter();
}

void IntegracaoRecTab::lock(bool editingHere) {
    // While a record is edited here, the branch filter and the other sub-tab are locked.
    filial_->pnlFiltroFili->setEnabled(!editingHere);
    lockSiblingPages(ui_->pgcIntegracaoREC, editingHere);
    const RecordSet* edited = screen_.dtsPadrao.recordSet();
    // A fee row being edited freezes both owner grids, so its owner cannot move away from it.
    const bool feeEdited =
        editingHere && (edited == &cdsTaxaAdmParc || edited == &cdsTaxaAdmParcFil);
    geral_->dbgIntegracaoREC->setEnabled(!feeEdited);
    filial_->dbgTipoRec->setEnabled(!feeEdited);
    // The branch record's panel stays usable only when nothing here is edited or when it is the
    // record being edited.
    filial_->pnlParavendRec->setEnabled(!(editingHere && edited != &cdsPARAVEND));
    // A payment type being edited keeps its fees as they are until it is posted.
    geral_->dbgTaxaAdmParc->setEnabled(!(editingHere && edited == &cdsTIPORECE));
    filial_->dbgTaxaAdmParcFil->setEnabled(!(editingHere && edited == &cdsTIPORECEFILIAL));
}

void IntegracaoRecTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsTaxaAdmParc, {.toolbar = kFeeRows, .history = "TAXAADMPARC"});
    declarations.recordSet(cdsTaxaAdmParcFil, {.toolbar = kFeeRows, .history = "TAXAADMPARCFIL"});
    // Confirm asks for the reconciler's three types before anything else of the post.
    declarations.recordSet(cdsTIPORECE, {.toolbar = kPaymentTypes,
                                         .history = "TIPORECE",
                                         .companions = {&cdsTaxaAdmParc},
                                         .confirming = [this] {
                                             // reconcilerTypes runs only while the "Geral" sub-tab
                                             // is current.
                                             if (!branchCurrent()) {
                                                 typeRules_->run("reconcilerTypes");
                                             }
                                         }});
    declarations.recordSet(
        cdsTIPORECEFILIAL,
        {.toolbar = kMaintainedList, .history = "TIPORECEFIL", .companions = {&cdsTaxaAdmParcFil}});
    // Each page's reload: "Geral" reloads its types and the current type's fees; "Filial" reloads
    // the branch record, the filter branch's types and their fees.
    declarations.page(ui_->tshIntRecGeral, &cdsTIPORECE, [this] {
        tipoRece_.load();
        fees_->load();
    });
    declarations.page(ui_->tshIntRecFilial, &cdsTIPORECEFILIAL, [this] {
        const std::string branch = requiredBranch().toStdString();
        paravend_.load({branch});
        tipoReceFil_.load({branch}, {std::string(), std::string("T")});
        branchFees_->load();
    });
}

// --- sub-tabs and loading

void IntegracaoRecTab::pgcIntegracaoRECChange() {
    // Ignored while the tab is hidden or a record is edited, so a page change during an edit
    // neither retargets the toolbar nor loads.
    if (!tabCurrent() || screen_.dtsPadrao.editing()) return;
    enter();
}

void IntegracaoRecTab::bindCurrentRecordSet() {
    // The name label is detached first and attached again only for the payment types; the branch
    // rows get an empty name field.
    screen_.detachNameLabel();
    if (branchCurrent()) {
        screen_.setNameField(QString());
        screen_.dtsPadrao.setRecordSet(&cdsTIPORECEFILIAL);
        return;
    }
    screen_.dtsPadrao.setRecordSet(&cdsTIPORECE);
    screen_.setNameField(QStringLiteral("NMTIPORECE"));
    screen_.attachNameLabel();
}

void IntegracaoRecTab::tshIntRecGeralEnter() {
    // Loads only on the first entry: an open list keeps its rows and its current row.
    if (cdsTIPORECE.active()) return;
    tipoRece_.load();
    if (cdsTIPORECE.rowCount() > 0) cdsTIPORECE.moveTo(0);
}

void IntegracaoRecTab::branchPanelsEnter() {
    // Called by enter and by the filter's branchChosen; it does nothing unless this tab's "Filial"
    // sub-tab is shown.
    if (!tabCurrent() || !branchCurrent()) return;
    const std::string branch = requiredBranch().toStdString();
    // Each loads when it does not hold the filter's branch: another tab may have loaded the
    // branch record for another branch.
    if (!paravend_.holds({branch})) paravend_.load({branch});
    if (!tipoReceFil_.holds({branch})) {
        tipoReceFil_.load({branch}, {std::string(), std::string("T")});
        // The fees follow reloaded rows; when the rows already held the branch, the fees are left
        // as they were.
        branchFees_->load();
    }
    applyEnabling();
}

void IntegracaoRecTab::closeBranchRows() {
    // The fees close too, so they never show rows of another branch.
    cdsTIPORECEFILIAL.close();
    cdsTaxaAdmParcFil.close();
}

// --- payment types ("Geral")

void IntegracaoRecTab::cdsTIPORECEAfterScroll() {
    // Every move loads the new type's fees, refreshes the enabling and warns when both generation
    // flags are set.
    fees_->load();
    applyEnabling();
    warnBothGenerations(cdsTIPORECE, "IDGERAFIN", "IDCONTAPREVCNC");
}

void IntegracaoRecTab::installRules() {
    // The type rules run against the "Geral" page's controls; each added step checks lookup edits
    // before the rule it names.
    typeRules_ = std::make_unique<fw::ScreenRules>(
        cdsTIPORECE, QStringLiteral("cdsTIPORECE"), ui_->tshIntRecGeral, page_,
        rules::tipoReceRules(), rules::receivablesRuleMessages());
    typeRules_->addStepBefore("accountAndWriteOff", [this] {
        for (const char* code : {"dbeGerCDREDUCONT", "dbeGerCDTPBAIXAREC", "dbeGerCDTPCTRECEB",
                                 "dbeGerCDAJTXADMREC", "dbeGerCDFORMPGTO"}) {
            lookups_->check(code);
        }
        lookups_->checkClient();
    });
    typeRules_->addStepBefore("oneGeneration", [this] {
        lookups_->check("dbeTpAjDifAcresc");
        lookups_->check("dbeTpAjDifReduc");
    });

    // The branch rules get a RemoteBranchPaymentTypes, which asks the server whether the branch
    // already has a type.
    branchRules_ = std::make_unique<fw::ScreenRules>(
        cdsTIPORECEFILIAL, QStringLiteral("cdsTIPORECEFILIAL"), filial_->pnlTipoReceFil, page_,
        rules::tipoReceFilRules(std::make_shared<RemoteBranchPaymentTypes>(netParGeral_, &screen_)),
        rules::receivablesRuleMessages());
    branchRules_->addStepBefore("paymentType", [this] {
        // The row is stored under the filter's branch, whatever CDFILIAL held before.
        const std::string branch = requiredBranch().toStdString();
        if (fw::fieldText(cdsTIPORECEFILIAL, "CDFILIAL").toStdString() != branch) {
            cdsTIPORECEFILIAL.field("CDFILIAL").setString(branch);
        }
        // With mandatory true, an empty code is refused here.
        checkNewBranchRowCode(true);
    });
    branchRules_->addStepBefore("accountAndWriteOff", [this] {
        for (const char* code :
             {"dbeFilTpReceCDREDUCONT", "dbeFilTpReceCDTPBAIXAREC", "dbeFilTpReceCDFORMPGTO"}) {
            lookups_->check(code);
        }
    });
    // Runs only after every rule has passed. The code is kept so afterPost can find the row again
    // after the reload.
    branchRules_->addStepAtEnd(
        [this] { savedCode_ = fw::fieldText(cdsTIPORECEFILIAL, "CDTIPORECE"); });
}

void IntegracaoRecTab::cdsTIPORECEBeforePost() { typeRules_->run(); }

// --- the branch's payment types ("Filial")

void IntegracaoRecTab::cdsTIPORECEFILIALAfterScroll() {
    filial_->dbgTipoRec->setLookupButton(QStringLiteral("CDTIPORECE"),
                                         cdsTIPORECEFILIAL.state() == RecordSetState::Insert);
    branchFees_->load();
    applyEnabling();
    // Without a current row there are no flags to warn about.
    if (cdsTIPORECEFILIAL.currentRow() >= 0) {
        warnBothGenerations(cdsTIPORECEFILIAL, "IDGERAFINFIL", "IDCONTAREPVENDALO");
    }
}

void IntegracaoRecTab::checkNewBranchRowCode(bool mandatory) {
    // Only a new row's code is checked; saved rows keep theirs.
    if (cdsTIPORECEFILIAL.state() != RecordSetState::Insert) return;
    const QString typed = fw::fieldText(cdsTIPORECEFILIAL, "CDTIPORECE").trimmed();
    // Every refusal focuses the grid, shows the text and throws Abort, which stops the post or
    // exit in progress.
    const auto refuseWith = [this](const QString& text) {
        filial_->dbgTipoRec->setFocus(Qt::OtherFocusReason);
        fw::MensErro(text, true);
        throw Abort();
    };
    // The texts the branch-row rules share are theirs; the lookup's is the tab's.
    const auto refuse = [&refuseWith](const char* ruleKey) {
        refuseWith(QString::fromStdString(
            rules::receivablesRuleMessages().text(rules::RuleFailure{"CDTIPORECE", ruleKey, {}})));
    };
    if (typed.isEmpty()) {
        if (mandatory) refuse("TIPORECE_INF");
        return;
    }
    // The code goes through Ajusta to 3 characters and is written back, so the lookup and the
    // stored row use the same form.
    const QString code = fw::Ajusta(typed, 3);
    cdsTIPORECEFILIAL.field("CDTIPORECE").setString(code.toStdString());
    fw::TADOIBQuery types(kPesqTipoReceSql);
    types.setParam(QStringLiteral("P_CDTIPORECE"), code);
    // An empty P_TCDTIPORECE limits the query to the code given.
    types.setParam(QStringLiteral("P_TCDTIPORECE"), QString());
    types.Open();
    // A code missing from TIPORECE is refused with the tab's own text.
    if (types.IsEmpty()) refuseWith(messages_.Msg(QStringLiteral("TIPORECE_N_CAD")));
    const QString name = types.FieldText(QStringLiteral("NMTIPORECE"));
    RecordSet present;
    fw::HostWaitIndicator wait(&screen_);
    loadRecordSet(netParGeral_(), "getTIPORECEFIL",
                  {requiredBranch().toStdString(), code.toStdString(), std::string()}, present,
                  wait);
    // A type the branch already has is refused with the rules' TIPORECE_JA_CAD text.
    if (present.rowCount() > 0) refuse("TIPORECE_JA_CAD");
    // The name is filled in only for a code that passed both checks.
    cdsTIPORECEFILIAL.field("NMTIPORECE").setString(name.toStdString());
}

void IntegracaoRecTab::pickBranchRowCode() {
    if (cdsTIPORECEFILIAL.state() != RecordSetState::Insert) return;
    fw::TADOIBQuery types(kPesqTipoReceSql);
    types.setParam(QStringLiteral("P_CDTIPORECE"), QString());
    // "T" lists every payment type for the pick list.
    types.setParam(QStringLiteral("P_TCDTIPORECE"), QStringLiteral("T"));
    types.Open();
    if (types.IsEmpty())
        fw::MensErro(messages_.Msg(QStringLiteral("Nao_exist_tiporece_cad")), true);
    const std::optional<int> chosen = fw::dialogs().searchList(
        types.model(), messages_.Msg(QStringLiteral("tiporece")), fw::SearchStyle::Simple);
    // A cancelled pick changes nothing.
    if (!chosen) return;
    types.MoveTo(*chosen);
    cdsTIPORECEFILIAL.field("CDTIPORECE")
        .setString(types.FieldText(QStringLiteral("CDTIPORECE")).toStdString());
    cdsTIPORECEFILIAL.field("NMTIPORECE")
        .setString(types.FieldText(QStringLiteral("NMTIPORECE")).toStdString());
}

void IntegracaoRecTab::cdsTIPORECEFILIALBeforePost() { branchRules_->run(); }

// Runs after the loader's save: the branch's rows are loaded again and the row posted shown.
void IntegracaoRecTab::cdsTIPORECEFILIALAfterPost() {
    const QString code = savedCode_;
    // savedCode_ is cleared here, so each post locates only the code its own rules stored.
    savedCode_.clear();
    tipoReceFil_.reload();
    // After the reload the cursor returns to the posted row, found by its code.
    if (!code.isEmpty()) cdsTIPORECEFILIAL.locate("CDTIPORECE", {code.toStdString()});
}

// --- the branch record's fields on this tab

void IntegracaoRecTab::paravendReceivablesCheck() {
    for (const char* code : {"dbeFilCDSERIECNTREC", "dbeFilCDTPOPERCNTREC", "dbeFilCDREDUCONT",
                             "dbeFilCDTPBAIXAREC"}) {
        lookups_->check(code);
    }
}

void IntegracaoRecTab::paravendAdjustmentsCheck() {
    // Does nothing unless this tab's "Filial" sub-tab is shown.
    if (!tabCurrent() || !branchCurrent()) return;
    for (const char* code :
         {"dbeAjAcrSang", "dbeAjRedSang", "dbeTpAjRec", "dbeTpAjTxServ", "dbeTpAjTxAdminTxServ"}) {
        lookups_->check(code);
    }
}

// --- check boxes

void IntegracaoRecTab::financialBoxClicked(bool branchRow, bool reconcilerClicked) {
    RecordSet& row = branchRow ? cdsTIPORECEFILIAL : cdsTIPORECE;
    // Clicks change nothing outside an edit; a branch row also needs its code first.
    if (!isEditing(row.state())) return;
    if (branchRow && fw::fieldText(row, "CDTIPORECE").isEmpty()) return;
    QCheckBox* closing = branchRow ? filial_->dckFinFechaCupomFilial : geral_->dckFinFechaCupom;
    QCheckBox* reconciler =
        branchRow ? filial_->dckGeraContaPrevRepVENDALOFilial : geral_->dckGeraContaPrevRepVENDALO;
    // The two generations exclude each other: the box just clicked is unchecked, its field set to
    // "N" and the warning shown. With closing checked, clicking the reconciler's box on a type
    // sets IDCONTAPREVCNC back to "N".
    if (closing->isChecked() && reconciler->isChecked()) {
        QCheckBox* clicked = reconcilerClicked ? reconciler : closing;
        const char* field = reconcilerClicked ? (branchRow ? "IDCONTAREPVENDALO" : "IDCONTAPREVCNC")
                                              : (branchRow ? "IDGERAFINFIL" : "IDGERAFIN");
        row.field(field).setString("N");
        clicked->setChecked(false);
        fw::ShowWarning(bothGenerationsText());
    }
    // Enabling is refreshed after every handled click, whether or not a warning was shown.
    applyEnabling();
}

void IntegracaoRecTab::dckUtFechaCupomClick() {
    if (!isEditing(cdsPARAVEND.state())) return;
    const bool on = filial_->dckUtFechaCupom->isChecked();
    filial_->dckAprovAuto->setEnabled(on);
    // Turning off automatic closing also clears and disables automatic approval; dckAprovAutoClick
    // then passes this on to the release box.
    if (!on) {
        cdsPARAVEND.field("IDUTFECHAUTO").setString("N");
        filial_->dckAprovAuto->setChecked(false);
    }
    dckAprovAutoClick();
}

void IntegracaoRecTab::dckAprovAutoClick() {
    if (!isEditing(cdsPARAVEND.state())) return;
    // A disabled approval box counts as off, whatever its check.
    const bool on = filial_->dckAprovAuto->isEnabled() && filial_->dckAprovAuto->isChecked();
    filial_->dckLiberAprov->setEnabled(on);
    if (!on) {
        cdsPARAVEND.field("IDUTLIBERAPROV").setString("N");
        filial_->dckLiberAprov->setChecked(false);
    }
}

// Enables the dependent controls from the boxes' checks alone, without touching fields, after
// scrolls, cancels and clicks.
void IntegracaoRecTab::applyEnabling() {
    geral_->dbcIDBAIXAAUTCNC->setEnabled(geral_->dckGeraContaPrevRepVENDALO->isChecked());
    filial_->dbcIDBAIXAAUTCNCFil->setEnabled(
        filial_->dckGeraContaPrevRepVENDALOFilial->isChecked());
    filial_->dckAprovAuto->setEnabled(filial_->dckUtFechaCupom->isChecked());
    filial_->dckLiberAprov->setEnabled(filial_->dckAprovAuto->isEnabled() &&
                                       filial_->dckAprovAuto->isChecked());
}

void IntegracaoRecTab::warnBothGenerations(RecordSet& row, const char* closing,
                                           const char* reconciler) {
    // Only warns: the row is left unchanged.
    if (checked(row, closing) && checked(row, reconciler)) fw::ShowWarning(bothGenerationsText());
}

// The toolbar acts on the fee row while it is edited, so that the frame locks what would
// reload it; afterwards on the payment types again.
void IntegracaoRecTab::feeEditing(RecordSet& fees, bool editing) {
    if (editing) {
        // The toolbar goes to the fee set, so the frame's lock sees it as the edited record set.
        screen_.dtsPadrao.setRecordSet(&fees);
    } else if (tabCurrent()) {
        bindCurrentRecordSet();
        // With the focus still in a fee grid, delete is turned off again, as a click there does.
        if (inFeeGrid()) leaveDeleteOff();
    }
}

// --- helpers

QString IntegracaoRecTab::bothGenerationsText() {
    return QString::fromStdString(rules::receivablesRuleMessages().text(
        rules::RuleFailure{"IDGERAFIN", "GERARFIN_UMTIPO", {}}));
}

QString IntegracaoRecTab::requiredBranch() const { return filter_->required(); }

bool IntegracaoRecTab::branchCurrent() const {
    return ui_->pgcIntegracaoREC->currentWidget() == ui_->tshIntRecFilial;
}

bool IntegracaoRecTab::tabCurrent() const {
    const QWidget* current = screen_.pgcPadrao->currentWidget();
    // The tab's page may be the screen's current page or lie inside it.
    return current && (current == page_ || current->isAncestorOf(page_));
}

}  // namespace vnd::screens
