#include "screens/pargeral/frame/frm_par_geral.h"

#include <QTabWidget>

#include "framework/controls/event_boundary.h"
#include "framework/core/host_values.h"
#include "framework/core/wait_animation.h"
#include "module/module_state.h"
#include "module/screen_creators.h"

namespace vnd::pargeral {
namespace {

// A connection to the remote data module at the host's server address of now.
std::unique_ptr<RemoteConnection> connectTo(const char* serverName) {
    auto connection =
        std::make_unique<RemoteConnection>(serverName, fw::WebURL().toStdString(), fw::WebPort(),
                                           fw::hostValues().serverToken.toStdString());
    connection->connect();
    return connection;
}

QWidget* addPage(QTabWidget* pages, const QString& name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

}  // namespace

TfrmParGeral::TfrmParGeral(QWidget* parent)
    : TfrmPadraoGrid(parent),
      tshParGeral(addPage(pgcPadrao, QStringLiteral("tshParGeral"), QStringLiteral("Gerais"))),
      tshParBanco(addPage(pgcPadrao, QStringLiteral("tshParBanco"), QStringLiteral("Banco"))) {
    setObjectName(QStringLiteral("frmParGeral"));
    setWindowTitle(QStringLiteral("Parâmetros de Vendas"));
    lblCodTela->setText(QStringLiteral("VND08600"));
    const auto parGeral = [this]() -> RemoteConnection& { return *netParGeral; };
    gerais = std::make_unique<screens::GeraisTab>(*this, tshParGeral, parGeral);
    banco = std::make_unique<screens::BancoTab>(*this, tshParBanco, parGeral);
    gerais->addReloads(reloads);
    banco->addReloads(reloads);
}

void TfrmParGeral::FormCreate() {
    TfrmPadraoGrid::FormCreate();
    fw::WaitScope wait(this, 0);
    netParGeral = connectTo("vnd08600.rdmParGEral");
    netCustProd = connectTo("Cus.rdmCustProd");
    connect(pgcPadrao, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcPadraoChange(); }));
    pgcPadrao->setCurrentWidget(tshParGeral);
    pgcPadraoChange();
}

void TfrmParGeral::pgcPadraoChange() {
    QWidget* current = pgcPadrao->currentWidget();
    if (current == tshParGeral) gerais->pgcParGeralChange();
    if (current == tshParBanco) banco->enter();
}

void TfrmParGeral::dtsPadraoStateChange() {
    TfrmPadraoGrid::dtsPadraoStateChange();
    // While a record set is edited, only its tab can be reached.
    const bool editing = dtsPadrao.editing();
    for (int index = 0; index < pgcPadrao->count(); ++index) {
        pgcPadrao->setTabEnabled(index, !editing || index == pgcPadrao->currentIndex());
    }
    gerais->lockSubTabs(editing && pgcPadrao->currentWidget() == tshParGeral);
    banco->lockPanel(editing && pgcPadrao->currentWidget() == tshParBanco);
}

void TfrmParGeral::FormClose() {
    TfrmPadraoGrid::FormClose();
    if (module::frmParGeral == this) module::frmParGeral = nullptr;
    if (netParGeral) netParGeral->disconnect();
    if (netCustProd) netCustProd->disconnect();
    deleteLater();
}

void TfrmParGeral::sbtVerificarClick() { reloads.reloadCurrent(*pgcPadrao, this); }

void TfrmParGeral::sbtImprimirClick() { module::CriaRelParametro(); }

}  // namespace vnd::pargeral
