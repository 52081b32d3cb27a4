/*
 * Edits a per-branch product list in a grid. A branch filter supplies the branch, and entering the
 * grid loads that branch's rows. A new row takes the branch, and its tree code is looked up to
 * fill the product key and name. The product column is writable only while a row is inserted.
 * Before post, the lookup runs again and then the list's rules; when the value field is
 * VRPERCPREPRO, the percentage is range-checked and rounded as it is typed.
 */
#include "screens/pargeral/product/product_list.h"

#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <stdexcept>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/key_filter.h"
#include "framework/controls/record_set_row.h"
#include "framework/controls/screen_rules.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/host_values.h"
#include "framework/core/lookup_query.h"
#include "framework/core/search_lists.h"
#include "gateway/abort.h"
#include "gateway/field_value.h"
#include "screens/pargeral/shared/branch_filter.h"
#include "screens/pargeral/shared/table_loader.h"

namespace vnd::screens {
namespace {

// The tree code typed in the grid; the product key CDPRODUTO is filled by the lookup.
const QString kProductField = QStringLiteral("CDARVPROD");

}  // namespace

struct ProductList::Impl {
    Impl(fw::TfrmPadraoGrid& screen, const fw::TMessages& messages, ConnectionSource net,
         Settings settings)
        : screen(screen),
          messages(messages),
          net(net),
          s(std::move(settings)),
          loader(*s.list, net, {s.loadMethod, s.saveMethod}, &screen, {"CDFILIAL"}),
          qryProduto(s.productSql),
          rules(*s.list, s.listName, s.grid, s.page, std::move(s.rules), *s.ruleMessages) {
        // The product's key is written by the lookup of the tree code typed in its column.
        rules.focusColumnsOf(s.grid, {{"CDPRODUTO", kProductField}});
    }

    fw::TfrmPadraoGrid& screen;
    const fw::TMessages& messages;
    ConnectionSource net;
    Settings s;
    TableLoader loader;
    fw::TADOIBQuery qryProduto;
    fw::ScreenRules rules;
    BranchFilter* filter = nullptr;  // a child of the branch edit

    RecordSet& list() { return *s.list; }
    QString msg(const char* key) const { return messages.Msg(QString::fromLatin1(key)); }
    // Puts the focus on the field's column, then aborts the current action with the text.
    [[noreturn]] void refuse(const QString& field, const QString& text) {
        s.grid->focusField(field);
        fw::refuseAt(s.grid, s.grid, text);
    }
};

ProductList::ProductList(fw::TfrmPadraoGrid& screen, const fw::TMessages& messages,
                         ConnectionSource netParGeral, Settings settings)
    : impl_(std::make_unique<Impl>(screen, messages, std::move(netParGeral), std::move(settings))) {
    Impl& d = *impl_;
    // The filter's required branch becomes CDFILIAL of every new row and the load parameter.
    d.filter = new BranchFilter({.codeEdit = d.s.branchEdit,
                                 .nameEdit = d.s.branchName,
                                 .searchButton = d.s.branchSearch,
                                 .messages = &messages,
                                 .notFoundKey = QStringLiteral("FILIALNCAD"),
                                 .requiredKey = QStringLiteral("FILIALDEVINF"),
                                 .closeRows = d.s.closeRows,
                                 .branchChosen = {}});
    // Only the percentage value may take decimals; any other value field accepts digits only.
    const bool percentage = d.s.valueField == QLatin1String("VRPERCPREPRO");
    fw::GridColumn value{.field = d.s.valueField, .title = d.s.valueTitle};
    if (!percentage) value.keyFilter = fw::digitsOnly();
    // The product column starts read-only; applyState opens it while a row is inserted.
    d.s.grid->setColumns({
        {.field = kProductField, .title = d.s.productTitle, .readOnly = true},
        {.field = QStringLiteral("NMPRODUTO"), .title = QStringLiteral("Nome"), .readOnly = true},
        value,
    });
    d.list().setKeyFields({"CDFILIAL", "CDPRODUTO"});
    if (percentage) {
        // A percentage outside 0 to 999 is refused as it is typed; one inside is kept with two
        // decimals.
        FieldProperties& typed = d.list().fieldProperties("VRPERCPREPRO");
        typed.displayFormat = "#,##0.00";
        RecordSet* set = &d.list();
        const QString outside =
            QString::fromStdString(d.s.ruleMessages->text({"VRPERCPREPRO", "PERC_FAIXA", {}}));
        // A null entry stays null. Otherwise the number must lie between 0 and 999 and is rounded
        // to two decimals: 12.3456 is stored as 12.35, and 1000 throws the range message.
        typed.inputTranslation = [set, outside](std::string_view text) -> Value {
            const Value read = valueFromText(set->fields()[set->fieldIndex("VRPERCPREPRO")], text);
            if (isNull(read)) return read;
            const double number = std::get<double>(
                toFieldValue(set->fields()[set->fieldIndex("VRPERCPREPRO")], read));
            if (number < 0 || number > 999) throw std::runtime_error(outside.toStdString());
            return Value{std::round(number * 100) / 100};
        };
    }

    RecordSetEvents& events = d.list().events();
    events.afterInsert.add([this](RecordSet& set) {
        // Fills the branch, opens the product column for the insert, and moves the focus to it.
        set.field("CDFILIAL").setString(impl_->filter->required().toStdString());
        applyState();
        impl_->s.grid->focusField(kProductField);
    });
    events.afterPost.add([this](RecordSet&) { applyState(); });
    events.afterCancel.add([this](RecordSet&) { applyState(); });
    // In edit mode only the value column is writable, so the focus goes there.
    events.afterEdit.add([this](RecordSet&) { impl_->s.grid->focusField(impl_->s.valueField); });
    events.beforePost.add([this](RecordSet&) { beforePost(); });
    fw::onEnter(d.s.grid, [this] { gridEnter(); });
    // The toolbar's insert action follows the focus in and out of the branch edit.
    fw::onEnter(d.s.branchEdit, [&screen] { screen.dtsPadraoStateChange(); });
    fw::onExit(d.s.branchEdit, [&screen] { screen.dtsPadraoStateChange(); });
    d.s.grid->setColumnExitHandler([this](const QString& field) {
        if (field == kProductField) productColumnExit();
    });
    // The search button opens the product query with an empty code and TCDARVPROD set to "T". The
    // settings choose the extended or the plain search list.
    QObject::connect(d.s.grid, &fw::DataGrid::lookupClicked, d.s.grid, [this](const QString&) {
        Impl& i = *impl_;
        i.qryProduto.Close();
        i.qryProduto.setParam(QStringLiteral("CDARVPROD"), QString());
        i.qryProduto.setParam(QStringLiteral("TCDARVPROD"), QStringLiteral("T"));
        i.qryProduto.Open();
        const QString title = i.msg("PRODUTO") + QStringLiteral("|") + i.msg("PRODNCAD");
        const std::optional<int> row = i.s.extendedSearch
                                           ? fw::Pesquisar_Plus(i.qryProduto.model(), title)
                                           : fw::Pesquisar(i.qryProduto.model(), title);
        // A cancelled search, or a list no longer inserting, stores nothing.
        if (!row || i.list().state() != RecordSetState::Insert) return;
        i.qryProduto.MoveTo(*row);
        // Only the tree code and the name are written here; CDPRODUTO is filled by Vd_Produto on
        // column exit or before post.
        fw::storeFieldText(i.list(), "CDARVPROD", i.qryProduto.FieldText(kProductField));
        fw::storeFieldText(i.list(), "NMPRODUTO",
                           i.qryProduto.FieldText(QStringLiteral("NMPRODUTO")));
    });
}

ProductList::~ProductList() = default;

void ProductList::enter() {
    // When fillEmpty reports true, the grid is neither focused nor loaded.
    if (impl_->filter->fillEmpty()) return;
    impl_->s.grid->setFocus(Qt::OtherFocusReason);
    gridEnter();
}

void ProductList::gridEnter() {
    Impl& d = *impl_;
    // An active list is not loaded again, so returning to the grid keeps unsaved rows.
    if (d.list().active()) return;
    const QString branch = d.filter->required();
    try {
        d.loader.load({branch.toStdString()});
    } catch (...) {
        // A failed load moves the focus to the branch edit before the error propagates.
        d.s.branchEdit->setFocus(Qt::OtherFocusReason);
        throw;
    }
    if (d.s.valueField == QLatin1String("VRPERCPREPRO"))
        d.list().fieldProperties("CDARVPROD").editMask = fw::DBPict(0).toStdString();
    applyState();
}

void ProductList::reload() {
    // Unlike gridEnter, this loads even when the list is active.
    impl_->loader.load({impl_->filter->required().toStdString()});
    applyState();
}

void ProductList::Vd_Produto() {
    Impl& d = *impl_;
    if (d.list().state() != RecordSetState::Insert) return;
    const QString product = fw::fieldText(d.list(), "CDARVPROD");
    // A blank tree code clears the product key and name instead of refusing the row.
    if (product.trimmed().isEmpty()) {
        fw::storeFieldText(d.list(), "CDPRODUTO", QString());
        fw::storeFieldText(d.list(), "NMPRODUTO", QString());
        return;
    }
    d.qryProduto.Close();
    d.qryProduto.setParam(QStringLiteral("CDARVPROD"), product);
    d.qryProduto.setParam(QStringLiteral("TCDARVPROD"), QString());
    d.qryProduto.Open();
    // An unknown code is refused at the product column with PRODNCAD; a match writes back the code
    // as stored, with the key and the name.
    if (d.qryProduto.IsEmpty()) d.refuse(kProductField, d.msg("PRODNCAD"));
    fw::storeFieldText(d.list(), "CDARVPROD", d.qryProduto.FieldText(kProductField));
    fw::storeFieldText(d.list(), "CDPRODUTO", d.qryProduto.FieldText(QStringLiteral("CDPRODUTO")));
    fw::storeFieldText(d.list(), "NMPRODUTO", d.qryProduto.FieldText(QStringLiteral("NMPRODUTO")));
}

void ProductList::productColumnExit() {
    Impl& d = *impl_;
    if (d.list().state() != RecordSetState::Insert) return;
    Vd_Produto();
    // The "product" rules run only when the lookup found a product key.
    if (!fw::fieldText(d.list(), "CDPRODUTO").isEmpty()) d.rules.run("product");
}

void ProductList::beforePost() {
    // The lookup runs first so that the rules see the product key.
    Vd_Produto();
    impl_->rules.run();
}

void ProductList::applyState() {
    Impl& d = *impl_;
    const bool inserting = d.list().state() == RecordSetState::Insert;
    // Only an inserted row may change its product, in the grid or through the search button.
    d.s.grid->setColumnReadOnly(kProductField, !inserting);
    d.s.grid->setLookupButton(kProductField, inserting);
}

void ProductList::narrowToolbar(ToolbarActions& actions) const {
    Impl& d = *impl_;
    // Insert is withheld while the branch edit has the focus; delete is withheld when there is no
    // current row or it has no product key.
    if (QApplication::focusWidget() == d.s.branchEdit) actions.include = false;
    if (d.list().currentRow() < 0 || fw::fieldText(d.list(), "CDPRODUTO").isEmpty())
        actions.remove = false;
}

}  // namespace vnd::screens
