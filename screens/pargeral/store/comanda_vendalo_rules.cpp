/*
 * Wires the order-ticket record set of the store page to its row rules and to the screen's steps.
 * The constructor finds cdsLOJA and cdsCOMANDAVENDALO among the screen's record sets and builds a
 * ScreenRules over the tickets with the store's rule list. It then adds takeStore before the
 * ticketNumber rule and nameOperator before the observation rule. The rules run before each post;
 * after a scroll or cancel the number column's read-only state is reset, and after an insert the
 * grid takes the focus. takeStore sets operatorTyped, which nameOperator reads later in the same
 * run.
 */
#include "screens/pargeral/store/comanda_vendalo_rules.h"

#include <stdexcept>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/record_set_row.h"
#include "framework/controls/screen_rules.h"
#include "framework/core/host_values.h"
#include "framework/core/lookup_query.h"
#include "rules/store/loja_rules.h"
#include "screens/pargeral/store/registered_tickets.h"

namespace vnd::screens {
namespace {

// Selects one operator by code, or all when TCDOPERADOR is T; nameOperator always passes an empty
// flag.
const QString kOperadorSql = QStringLiteral(
    "SELECT CDOPERADOR, NMOPERADOR FROM OPERADOR WHERE ((CDOPERADOR = :CDOPERADOR) OR "
    "(:TCDOPERADOR = 'T')) ORDER BY CDOPERADOR");

// Finds the set by name in the screen's data and throws std::logic_error when it is absent, so the
// screen must register it before these rules are built.
RecordSet& registered(fw::TfrmPadraoGrid& screen, const char* name) {
    RecordSet* set = screen.data().recordSet(QString::fromLatin1(name));
    if (set == nullptr) {
        throw std::logic_error(std::string(name) + " deve ser registrado antes das comandas.");
    }
    return *set;
}

}  // namespace

struct ComandaVendaloRules::Impl {
    Impl(fw::TfrmPadraoGrid& screen, QWidget* page, fw::DataGrid* grid,
         const fw::TMessages& messages, ConnectionSource net)
        : cdsLOJA(registered(screen, "cdsLOJA")),
          cdsCOMANDAVENDALO(registered(screen, "cdsCOMANDAVENDALO")),
          page(page),
          grid(grid),
          messages(messages),
          rules(cdsCOMANDAVENDALO, QStringLiteral("cdsCOMANDAVENDALO"), page, page,
                rules::comandaVendaloRules(
                    std::make_shared<RegisteredTickets>(std::move(net), &screen)),
                rules::comandaVendaloRuleMessages()) {}

    RecordSet& cdsLOJA;
    RecordSet& cdsCOMANDAVENDALO;
    QWidget* page;
    fw::DataGrid* grid;
    const fw::TMessages& messages;
    fw::ScreenRules rules;
    // One query is reused across posts; nameOperator closes it before each open.
    fw::TADOIBQuery qryOPERADOR{kOperadorSql};
    // Records whether CDOPERADOR was filled before the rules between the two steps ran.
    bool operatorTyped = false;
};

ComandaVendaloRules::ComandaVendaloRules(fw::TfrmPadraoGrid& screen, QWidget* page,
                                         fw::DataGrid* grid, const fw::TMessages& messages,
                                         ConnectionSource netParGeral)
    : impl_(std::make_unique<Impl>(screen, page, grid, messages, std::move(netParGeral))) {
    // takeStore runs before ticketNumber, so the row carries the store's branch and store when its
    // number is checked.
    impl_->rules.addStepBefore("ticketNumber", [this] { takeStore(); });
    impl_->rules.addStepBefore("observation", [this] { nameOperator(); });
    RecordSetEvents& events = impl_->cdsCOMANDAVENDALO.events();
    events.beforePost.add([this](RecordSet&) { cdsCOMANDAVENDALOBeforePost(); });
    events.afterScroll.add([this](RecordSet&) { cdsCOMANDAVENDALOAfterScroll(); });
    // After a cancel the current row may be a stored one again, so the column is reset just as
    // after a scroll.
    events.afterCancel.add([this](RecordSet&) { cdsCOMANDAVENDALOAfterScroll(); });
    events.afterInsert.add([this](RecordSet&) { impl_->grid->setFocus(Qt::OtherFocusReason); });
}

ComandaVendaloRules::~ComandaVendaloRules() = default;

void ComandaVendaloRules::cdsCOMANDAVENDALOBeforePost() { impl_->rules.run(); }

// The number of a stored ticket is its key: only a new ticket's can be typed.
void ComandaVendaloRules::cdsCOMANDAVENDALOAfterScroll() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    // The number is read-only when the set is active and newRowNumber is not set; a freshly
    // inserted row keeps it editable.
    impl_->grid->setColumnReadOnly(QStringLiteral("DSCOMANDAVENDALO"),
                                   tickets.active() && !tickets.newRowNumber());
}

// The ticket belongs to the store shown; the operator typed is remembered before the rule
// gives an empty one the session's.
void ComandaVendaloRules::takeStore() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    fw::storeFieldText(tickets, "CDFILIAL", fw::fieldText(impl_->cdsLOJA, "CDFILIAL"));
    fw::storeFieldText(tickets, "CDLOJA", fw::fieldText(impl_->cdsLOJA, "CDLOJA"));
    // A code of only spaces counts as empty, so that ticket later gets the session's operator
    // name.
    impl_->operatorTyped = !fw::fieldText(tickets, "CDOPERADOR").trimmed().isEmpty();
}

void ComandaVendaloRules::nameOperator() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    // An operator left empty is given the session's operator by the rule between the steps, so its
    // name comes from NomeOperador without a query.
    if (!impl_->operatorTyped) {
        fw::storeFieldText(tickets, "NMOPERADOR", fw::NomeOperador());
        return;
    }
    fw::TADOIBQuery& query = impl_->qryOPERADOR;
    query.Close();
    query.setParam(QStringLiteral("CDOPERADOR"), fw::fieldText(tickets, "CDOPERADOR"));
    query.setParam(QStringLiteral("TCDOPERADOR"), QString());
    query.Open();
    // An unknown code makes refuseAt show OPERADORNCAD at the grid on the page.
    if (query.IsEmpty()) {
        fw::refuseAt(impl_->grid, impl_->page, impl_->messages.Msg(QStringLiteral("OPERADORNCAD")));
    }
    fw::storeFieldText(tickets, "NMOPERADOR", query.FieldText(QStringLiteral("NMOPERADOR")));
}

}  // namespace vnd::screens
