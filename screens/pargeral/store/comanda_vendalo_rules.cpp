#include "screens/pargeral/store/comanda_vendalo_rules.h"

#include <QDateTime>
#include <stdexcept>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/record_set_row.h"
#include "framework/core/host_values.h"
#include "framework/core/host_wait_indicator.h"
#include "framework/core/lookup_query.h"
#include "gateway/remote_record_set.h"

namespace vnd::screens {
namespace {

const QString kOperadorSql = QStringLiteral(
    "SELECT CDOPERADOR, NMOPERADOR FROM OPERADOR WHERE ((CDOPERADOR = :CDOPERADOR) OR "
    "(:TCDOPERADOR = 'T')) ORDER BY CDOPERADOR");

RecordSet& registered(fw::TfrmPadraoGrid& screen, const char* name) {
    RecordSet* set = screen.data().recordSet(QString::fromLatin1(name));
    if (set == nullptr) {
        throw std::logic_error(std::string(name) + " deve ser registrado antes das comandas.");
    }
    return *set;
}

QString padded(const QString& code, int width) {
    return code.rightJustified(width, QLatin1Char('0'));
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
          net(std::move(net)),
          cdsPesqComandaVendalo("cdsPesqComandaVendalo"),
          wait(&screen) {}

    RecordSet& cdsLOJA;
    RecordSet& cdsCOMANDAVENDALO;
    QWidget* page;
    fw::DataGrid* grid;
    const fw::TMessages& messages;
    ConnectionSource net;
    RecordSet cdsPesqComandaVendalo;
    fw::HostWaitIndicator wait;
    fw::TADOIBQuery qryOPERADOR{kOperadorSql};
};

ComandaVendaloRules::ComandaVendaloRules(fw::TfrmPadraoGrid& screen, QWidget* page,
                                         fw::DataGrid* grid, const fw::TMessages& messages,
                                         ConnectionSource netParGeral)
    : impl_(std::make_unique<Impl>(screen, page, grid, messages, std::move(netParGeral))) {
    RecordSetEvents& events = impl_->cdsCOMANDAVENDALO.events();
    events.beforePost.add([this](RecordSet&) { cdsCOMANDAVENDALOBeforePost(); });
    events.afterScroll.add([this](RecordSet&) { cdsCOMANDAVENDALOAfterScroll(); });
    events.afterCancel.add([this](RecordSet&) { cdsCOMANDAVENDALOAfterScroll(); });
    events.afterInsert.add([this](RecordSet&) { impl_->grid->setFocus(Qt::OtherFocusReason); });
}

ComandaVendaloRules::~ComandaVendaloRules() = default;

void ComandaVendaloRules::cdsCOMANDAVENDALOBeforePost() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    if (tickets.newRowNumber()) checkNumber();
    checkOperator();
    if (text("DSOBSCOMANDAVENDALO").trimmed().isEmpty()) fail("OBS_CMD_INF");
    if (text("DTSITCOMANDAVENDALO").isEmpty()) {
        fw::storeFieldText(tickets, "DTSITCOMANDAVENDALO",
                           QDateTime::currentDateTime().toString(Qt::ISODate));
    }
    if (text("IDSITCOMANDAVENDALO").isEmpty()) {
        fw::storeFieldText(tickets, "IDSITCOMANDAVENDALO", QStringLiteral("A"));
    }
    fw::storeFieldText(tickets, "CDFILIAL", fw::fieldText(impl_->cdsLOJA, "CDFILIAL"));
    fw::storeFieldText(tickets, "CDLOJA", fw::fieldText(impl_->cdsLOJA, "CDLOJA"));
}

// The number of a stored ticket is its key: only a new ticket's can be typed.
void ComandaVendaloRules::cdsCOMANDAVENDALOAfterScroll() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    impl_->grid->setColumnReadOnly(QStringLiteral("DSCOMANDAVENDALO"),
                                   tickets.active() && !tickets.newRowNumber());
}

void ComandaVendaloRules::checkNumber() {
    // Tested before padding: an empty number would pad to zeros.
    const QString typed = text("DSCOMANDAVENDALO").trimmed();
    if (typed.isEmpty()) fail("CMD_VENDALO_INF");
    const QString number = padded(typed, 10);
    fw::storeFieldText(impl_->cdsCOMANDAVENDALO, "DSCOMANDAVENDALO", number);
    RecordSet& found = impl_->cdsPesqComandaVendalo;
    loadRecordSet(impl_->net(), "getPesqComandaVendalo",
                  {fw::fieldText(impl_->cdsLOJA, "CDFILIAL").toStdString(),
                   fw::fieldText(impl_->cdsLOJA, "CDLOJA").toStdString(), number.toStdString()},
                  found, impl_->wait);
    const bool taken = found.rowCount() > 0;
    found.close();
    if (taken) fail("CMD_VENDALO_CAD");
}

void ComandaVendaloRules::checkOperator() {
    RecordSet& tickets = impl_->cdsCOMANDAVENDALO;
    const QString typed = text("CDOPERADOR").trimmed();
    if (typed.isEmpty()) {
        fw::storeFieldText(tickets, "CDOPERADOR", fw::Operador());
        fw::storeFieldText(tickets, "NMOPERADOR", fw::NomeOperador());
        return;
    }
    const QString code = padded(typed, 12);
    fw::storeFieldText(tickets, "CDOPERADOR", code);
    fw::TADOIBQuery& query = impl_->qryOPERADOR;
    query.Close();
    query.setParam(QStringLiteral("CDOPERADOR"), code);
    query.setParam(QStringLiteral("TCDOPERADOR"), QString());
    query.Open();
    if (query.IsEmpty()) fail("OPERADORNCAD");
    fw::storeFieldText(tickets, "NMOPERADOR", query.FieldText(QStringLiteral("NMOPERADOR")));
}

void ComandaVendaloRules::fail(const char* key) const {
    fw::refuseAt(impl_->grid, impl_->page, impl_->messages.Msg(QString::fromLatin1(key)));
}

QString ComandaVendaloRules::text(const char* field) const {
    return fw::fieldText(impl_->cdsCOMANDAVENDALO, field);
}

}  // namespace vnd::screens
