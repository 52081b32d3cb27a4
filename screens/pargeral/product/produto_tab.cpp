/*
 * Builds the Produto tab: the product record set with its grid, display translations, save
 * arguments and rules, plus two ProductList instances for per-branch percentages and external
 * codes. Switching sub-tabs binds the screen's shared data source to the shown record set and
 * enters that sub-tab. The product set loads when its grid is entered while closed, and closes
 * when its filter panel is entered, so a changed level filter applies on the next entry. declare
 * registers toolbars, history and page reloads; lock disables the filters and sibling pages while
 * editing.
 */
#include "screens/pargeral/product/produto_tab.h"

#include <QPushButton>
#include <QRadioButton>

#include "framework/controls/control_page.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/record_set_row.h"
#include "framework/controls/screen_rules.h"
#include "framework/core/code_picture.h"
#include "framework/core/host_values.h"
#include "gateway/abort.h"
#include "rules/product/branch_product_rules.h"
#include "rules/product/produto_rules.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/product/product_list.h"
#include "screens/pargeral/product/product_messages.h"
#include "screens/pargeral/product/produto_display.h"
#include "screens/pargeral/product/produto_grid.h"
#include "screens/pargeral/product/server_branch_product_list.h"
#include "screens/pargeral/product/server_product_codes.h"
#include "ui_produto_tab.h"

namespace vnd::screens {
namespace {

// Product lookup of the percentages list: one tree code, or every product when :TCDARVPROD is 'T'.
constexpr const char* kProdutoAcrSql =
    "SELECT CDPRODUTO, CDARVPROD, NMPRODUTO FROM PRODUTO WHERE ((CDARVPROD = :CDARVPROD) OR "
    "(:TCDARVPROD = 'T')) ORDER BY CDARVPROD";
// Same lookup, but only for products whose CDNVPRODUTO is the highest one in PRODUTO.
constexpr const char* kProdExtSql =
    "SELECT CDPRODUTO, CDARVPROD, NMPRODUTO FROM PRODUTO WHERE ((CDARVPROD = :CDARVPROD) OR "
    "(:TCDARVPROD = 'T')) AND (CDNVPRODUTO = (SELECT MAX(CDNVPRODUTO) FROM PRODUTO)) ORDER BY "
    "CDARVPROD";

}  // namespace

// All three record sets are created in the screen's data and only referenced here. The product
// loader uses getPRODUTO to load and setPRODUTO to save.
ProdutoTab::ProdutoTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral,
                       std::function<void()> openAutoProd)
    : cdsPRODUTO(screen.data().addRecordSet(QStringLiteral("cdsPRODUTO"))),
      cdsPERCACRPROD(screen.data().addRecordSet(QStringLiteral("cdsPERCACRPROD"))),
      cdsPRODEXTERNO(screen.data().addRecordSet(QStringLiteral("cdsPRODEXTERNO"))),
      screen_(screen),
      page_(page),
      ui_(std::make_unique<Ui::ProdutoTab>()),
      messages_(productMessages()),
      produto_(cdsPRODUTO, netParGeral, {"getPRODUTO", "setPRODUTO"}, &screen) {
    ui_->setupUi(page);
    cdsPRODUTO.setKeyFields({"CDPRODUTO"});
    // Installed before any load, so the first display of the grid already shows texts.
    installProdutoDisplay(cdsPRODUTO, messages_);
    cdsPRODUTO.fieldProperties("VRMINCONSUMODEB").displayFormat = "#,##0.00";
    // The flags say whether the tare and the observation limit are empty; the server stores
    // what the change log says whatever they are.
    produto_.setSaveArguments([this] {
        // For example, an empty tare and a filled observation limit pass {true, false}.
        return TableLoader::Arguments{fw::fieldText(cdsPRODUTO, "QTTARAPROD").isEmpty(),
                                      fw::fieldText(cdsPRODUTO, "QTMAXOBSERV").isEmpty()};
    });
    grid_ =
        std::make_unique<ProdutoGrid>(screen, ui_->dbgProduto, cdsPRODUTO, messages_, netParGeral);
    grid_->installColumns();
    rules_ = std::make_unique<fw::ScreenRules>(
        cdsPRODUTO, QStringLiteral("cdsPRODUTO"), ui_->tshParProduto1, ui_->tshParProduto1,
        rules::produtoRules(std::make_shared<ServerProductCodes>(netParGeral, &screen)),
        rules::produtoRuleMessages());
    // A failing rule focuses its column in dbgProduto.
    rules_->focusColumnsOf(ui_->dbgProduto);

    RecordSetEvents& events = cdsPRODUTO.events();
    // Products are registered elsewhere: none is added here.
    events.beforeInsert = [](RecordSet&) { throw Abort(); };
    // A refusal from checkCodes or from the rules escapes beforePost, which stops the post.
    events.beforePost = [this](RecordSet&) { cdsPRODUTOBeforePost(); };

    // The level edit is enabled only while the level option is selected.
    connect(ui_->rbtNivelProd, &QRadioButton::toggled, ui_->medNivelProd, &QWidget::setEnabled);
    connect(ui_->btnAltAutProd, &QPushButton::clicked, this, fw::guarded(std::move(openAutoProd)));
    connect(ui_->pgcParProduto, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcParProdutoChange(); }));
    // Entering the filter panel closes the product list unless a row is being edited. The next
    // entry into the grid then reloads it with the new filter.
    fw::onEnter(ui_->pnlFiltroParProduto1, [this] { closeProducts(); });
    fw::onEnter(ui_->dbgProduto, [this] { dbgProdutoEnter(); });

    percentages_ = std::make_unique<ProductList>(
        screen, messages_, netParGeral,
        ProductList::Settings{
            .list = &cdsPERCACRPROD,
            .listName = QStringLiteral("cdsPERCACRPROD"),
            .page = page,
            .grid = ui_->dbgPercAcrProd,
            .branchEdit = ui_->medFilialProd,
            .branchName = ui_->edtNmFilialProd,
            .branchSearch = ui_->btnFilialProd,
            .loadMethod = "getPERCACRPROD",
            .saveMethod = "setPERCACRPROD",
            .productSql = QString::fromLatin1(kProdutoAcrSql),
            .productTitle = QStringLiteral("Produto"),
            .valueField = QStringLiteral("VRPERCPREPRO"),
            .valueTitle = QStringLiteral("Percentual"),
            .extendedSearch = true,
            .rules = rules::percAcrProdRules(std::make_shared<ServerBranchProductList>(
                netParGeral, "getValPERCACRPROD", &screen)),
            .ruleMessages = &rules::percAcrProdRuleMessages(),
            .closeRows = [this] { closeList(cdsPERCACRPROD); }});
    externalCodes_ = std::make_unique<ProductList>(
        screen, messages_, netParGeral,
        ProductList::Settings{
            .list = &cdsPRODEXTERNO,
            .listName = QStringLiteral("cdsPRODEXTERNO"),
            .page = page,
            .grid = ui_->dbgProdExterno,
            .branchEdit = ui_->medFilialProdExterno,
            .branchName = ui_->edtNmFilialProdExterno,
            .branchSearch = ui_->btnFilialProdExterno,
            .loadMethod = "getPRODEXTERNO",
            .saveMethod = "setPRODEXTERNO",
            .productSql = QString::fromLatin1(kProdExtSql),
            .productTitle = QStringLiteral("Código"),
            .valueField = QStringLiteral("CDPRODUTOEXT"),
            .valueTitle = QStringLiteral("Código Externo"),
            .extendedSearch = false,
            .rules = rules::prodExternoRules(std::make_shared<ServerBranchProductList>(
                netParGeral, "getValPRODEXTERNO", &screen)),
            .ruleMessages = &rules::prodExternoRuleMessages(),
            .closeRows = [this] { closeList(cdsPRODEXTERNO); }});
}

ProdutoTab::~ProdutoTab() = default;

void ProdutoTab::enter() { pgcParProdutoChange(); }

void ProdutoTab::lock(bool editingHere) {
    // The three filter panels are disabled while a record set of this tab is being edited.
    for (QWidget* filter :
         {ui_->pnlFiltroParProduto1, ui_->pnlFiltroParProduto2, ui_->pnlFiltroParProduto3}) {
        filter->setEnabled(!editingHere);
    }
    lockSiblingPages(ui_->pgcParProduto, editingHere);
}

void ProdutoTab::declare(TabDeclarations& declarations) {
    declarations.recordSet(cdsPRODUTO, {.toolbar = kEditedList, .history = "PRODUTO"});
    declarations.recordSet(
        cdsPERCACRPROD, {.toolbar = kMaintainedList,
                         .history = "PERCACRPROD",
                         .narrow = [this](ToolbarActions& a) { percentages_->narrowToolbar(a); }});
    declarations.recordSet(
        cdsPRODEXTERNO,
        {.toolbar = kMaintainedList, .history = "PRODEXTERNO", .narrow = [this](ToolbarActions& a) {
             externalCodes_->narrowToolbar(a);
         }});
    // Each sub-tab page is tied to its record set and to the way it reloads.
    declarations.page(ui_->tshParProduto1, &cdsPRODUTO, [this] { loadProducts(); });
    declarations.page(ui_->tshParProduto2, &cdsPERCACRPROD, [this] { percentages_->reload(); });
    declarations.page(ui_->tshParProduto3, &cdsPRODEXTERNO, [this] { externalCodes_->reload(); });
}

// --- sub-tabs

void ProdutoTab::pgcParProdutoChange() {
    // Does nothing while another screen tab is shown or the shared data source is editing, so an
    // edit is never rebound mid-way.
    if (!tabCurrent() || screen_.dtsPadrao.editing()) return;
    bindCurrentRecordSet();
    QWidget* shown = ui_->pgcParProduto->currentWidget();
    if (shown == ui_->tshParProduto1) {
        // Closed so that a filter changed meanwhile applies; the grid takes the focus and loads.
        cdsPRODUTO.close();
        ui_->dbgProduto->setFocus(Qt::OtherFocusReason);
        // Called directly after the close above, so the list is always reloaded here.
        dbgProdutoEnter();
    } else if (shown == ui_->tshParProduto2) {
        percentages_->enter();
    } else {
        externalCodes_->enter();
    }
}

// The name label is detached before the data source changes record set and attached again
// afterwards.
void ProdutoTab::bindCurrentRecordSet() {
    screen_.detachNameLabel();
    QWidget* shown = ui_->pgcParProduto->currentWidget();
    // Any page other than the first two binds the external-code list.
    RecordSet* bound = shown == ui_->tshParProduto1   ? &cdsPRODUTO
                       : shown == ui_->tshParProduto2 ? &cdsPERCACRPROD
                                                      : &cdsPRODEXTERNO;
    screen_.dtsPadrao.setRecordSet(bound);
    screen_.setNameField(QStringLiteral("NMPRODUTO"));
    screen_.attachNameLabel();
}

// --- Parâmetros Gerais Produto

void ProdutoTab::dbgProdutoEnter() {
    // An open list is kept; only a closed one is loaded.
    if (cdsPRODUTO.active()) return;
    loadProducts();
}

void ProdutoTab::loadProducts() {
    if (ui_->rbtNivelProd->isChecked()) {
        if (ui_->medNivelProd->text().trimmed().isEmpty()) {
            // An empty level is refused with the focus on the level edit, and nothing is loaded.
            fw::refuseAt(ui_->medNivelProd, page_, messages_.Msg(QStringLiteral("NIVELDEVINF")));
        }
        // The filter and the all-mark are members because load receives references to them, which
        // must stay valid during the call.
        filterValue_ = ui_->medNivelProd->text().trimmed().toStdString();
        allMark_.clear();
    } else {
        filterValue_.clear();
        // With "T" and an empty level, the load asks for every product.
        allMark_ = "T";
    }
    const std::string levels = std::to_string(fw::DBPictObj(0).GetTtNiveis());
    try {
        produto_.load({},
                      {byRef(filterValue_), byRef(allMark_), levels, fw::FiliProc().toStdString()});
    } catch (...) {
        ui_->rbtTodosProd->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void ProdutoTab::closeProducts() {
    // A row being edited keeps the list open so that the edit is not lost.
    if (!isEditing(cdsPRODUTO.state())) cdsPRODUTO.close();
}

void ProdutoTab::closeList(RecordSet& list) {
    if (!isEditing(list.state())) list.close();
}

// The codes first (fiscal rule, keyboard, bar code: each with the focus on its column), then
// the rules of the row.
void ProdutoTab::cdsPRODUTOBeforePost() {
    grid_->checkCodes();
    rules_->run();
}

// True when this tab's page is the screen's current tab, or lies inside it.
bool ProdutoTab::tabCurrent() const {
    const QWidget* current = screen_.pgcPadrao->currentWidget();
    return current && (current == page_ || current->isAncestorOf(page_));
}

}  // namespace vnd::screens
