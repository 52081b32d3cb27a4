#include "screens/pargeral/frame/frm_par_geral.h"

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

}  // namespace

TfrmParGeral::TfrmParGeral(QWidget* parent) : TfrmPadraoGrid(parent) {
    setObjectName(QStringLiteral("frmParGeral"));
    setWindowTitle(QStringLiteral("Parâmetros de Vendas"));
    lblCodTela->setText(QStringLiteral("VND08600"));
}

void TfrmParGeral::FormCreate() {
    TfrmPadraoGrid::FormCreate();
    fw::WaitScope wait(this, 0);
    netParGeral = connectTo("vnd08600.rdmParGEral");
    netCustProd = connectTo("Cus.rdmCustProd");
}

void TfrmParGeral::FormClose() {
    TfrmPadraoGrid::FormClose();
    if (module::frmParGeral == this) module::frmParGeral = nullptr;
    if (netParGeral) netParGeral->disconnect();
    if (netCustProd) netCustProd->disconnect();
    deleteLater();
}

void TfrmParGeral::sbtVerificarClick() {
    // The reload acts on the record sets of the current tab; the frame alone has none, and
    // the action stays disabled while no record set is bound to dtsPadrao.
}

void TfrmParGeral::sbtImprimirClick() { module::CriaRelParametro(); }

}  // namespace vnd::pargeral
