/*
 * Builds the sales-parameters screen from ten tab pages, each a scrolling content widget handed to
 * a tab object that declares its record sets into declarations_. FormCreate connects both server
 * connections, then routes page changes to pgcPadraoChange, which clears dtsPadrao and lets the
 * new tab enter. State changes of the bound record set set the toolbar from its declared policy
 * and lock every other page. Confirm and cancel act on the bound set first, then on its companions
 * still in edit. Connection sources look the connections up at call time, so the tabs built in the
 * constructor can hold them before FormCreate connects.
 */
#include "screens/pargeral/frame/frm_par_geral.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/server_connection.h"
#include "framework/core/wait_animation.h"
#include "screens/pargeral/branch/filial_tab.h"
#include "screens/pargeral/cashregister/caixa_tab.h"
#include "screens/pargeral/consumer/cliente_tab.h"
#include "screens/pargeral/consumer/tipo_cons_tab.h"
#include "screens/pargeral/frame/sibling_pages.h"
#include "screens/pargeral/frame/toolbar_policy.h"
#include "screens/pargeral/general/banco_tab.h"
#include "screens/pargeral/general/gerais_tab.h"
#include "screens/pargeral/product/produto_tab.h"
#include "screens/pargeral/receivables/integracao_rec_tab.h"
#include "screens/pargeral/store/loja_tab.h"
#include "screens/pargeral/tax/imposto_tab.h"

namespace vnd::pargeral {
namespace {

// A connection to the remote data module at the host's server address of now.
std::unique_ptr<RemoteConnection> connectTo(const char* serverName) {
    // connect() runs here, so a failure throws inside FormCreate's wait scope, before any tab can
    // use the connection.
    auto connection = fw::hostConnection(serverName);
    connection->connect();
    return connection;
}

// Builder for the tabs whose constructor needs only the content widget.
template <class Tab>
std::unique_ptr<screens::ParTab> make(QWidget* content) {
    return std::make_unique<Tab>(content);
}

}  // namespace

// Members start in declaration order: tabs_, declarations_, history_ and filial_ come before the
// page members, so addTab can append and declare from these initialisers. filial_'s nullptr
// default runs before tshParFilial sets it.
TfrmParGeral::TfrmParGeral(QWidget* parent)
    : TfrmPadraoGrid(parent),
      history_(new screens::HistoryAction(*this, declarations_, parGeral())),
      tshParGeral(addTab("tshParGeral", QStringLiteral("Gerais"),
                         [this](QWidget* content) {
                             return std::make_unique<screens::GeraisTab>(*this, content,
                                                                         parGeral());
                         })),
      tshParBanco(addTab("tshParBanco", QStringLiteral("Banco"),
                         [this](QWidget* content) {
                             return std::make_unique<screens::BancoTab>(*this, content, parGeral());
                         })),
      tshParFilial(addTab("tshParFilial", QStringLiteral("Filial"),
                          [this](QWidget* content) {
                              auto tab = std::make_unique<screens::FilialTab>(
                                  *this, content, parGeral(), custProd());
                              // The receivables tab, built later in the list, reads this pointer.
                              // The Filial page must therefore stay before tshIntegracaoREC.
                              filial_ = tab.get();
                              return tab;
                          })),
      tshParProduto(addTab("tshParProduto", QStringLiteral("Produto"),
                           [this](QWidget* content) {
                               return std::make_unique<screens::ProdutoTab>(
                                   *this, content, parGeral(),
                                   [this] { emit autoProdRequested(); });
                           })),
      tshParCaixa(addTab("tshParCaixa", QStringLiteral("Caixa"), make<screens::CaixaTab>)),
      tshParLoja(addTab("tshParLoja", QStringLiteral("Loja"),
                        [this](QWidget* content) {
                            return std::make_unique<screens::LojaTab>(*this, content, parGeral());
                        })),
      tshCliente(addTab("tshCliente", QStringLiteral("Cliente"), make<screens::ClienteTab>)),
      tshTipoCons(
          addTab("tshTipoCons", QStringLiteral("Tipo de Consumidor"), make<screens::TipoConsTab>)),
      tshParImposto(
          addTab("tshParImposto", QStringLiteral("Imposto do Produto"), make<screens::ImpostoTab>)),
      tshIntegracaoREC(addTab(
          "tshIntegracaoREC", QStringLiteral("Integração Contas a Receber"),
          [this](QWidget* content) {
              // filial_ is non-null here only because tshParFilial is initialised earlier.
              auto tab = std::make_unique<screens::IntegracaoRecTab>(*this, content, parGeral(),
                                                                     filial_->paravendLoader());
              // The receivables fields of the branch record are checked
              // in its post, at their places.
              screens::IntegracaoRecTab* receivables = tab.get();
              // The raw pointer stays valid: tabs_ holds the tab through a unique_ptr, so a vector
              // reallocation moves only the pointer, not the tab. The checks run inside the branch
              // post at the Receivables and ReceivablesAdjustments points.
              filial_->addPostCheck(screens::ParavendCheckPoint::Receivables,
                                    [receivables] { receivables->paravendReceivablesCheck(); });
              filial_->addPostCheck(screens::ParavendCheckPoint::ReceivablesAdjustments,
                                    [receivables] { receivables->paravendAdjustmentsCheck(); });
              return tab;
          })) {
    setObjectName(QStringLiteral("frmParGeral"));
    setWindowTitle(QStringLiteral("Parâmetros de Vendas"));
    lblCodTela->setText(QStringLiteral("VND08600"));
    // The base grid page has nothing to show here: every tab brings its own lists.
    pgcPadrao->setTabVisible(pgcPadrao->indexOf(tshPadrao), false);
}

// As the base class tears down the pages, currentChanged could otherwise call pgcPadraoChange
// after tabs_ is already destroyed.
TfrmParGeral::~TfrmParGeral() {
    // The tabs go before the widgets: no tab change may reach them while the pages are torn
    // down.
    disconnect(pgcPadrao, nullptr, this, nullptr);
}

// The nesting is page, zero-margin layout, frameless scroll area, content. The scroll area's name
// swaps the three-letter prefix, so "tshParFilial" becomes "scbParFilial".
QWidget* TfrmParGeral::addTab(const char* name, const QString& caption, const TabBuilder& build) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scb") + QString::fromLatin1(name).mid(3));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    scroll->setWidget(content);
    layout->addWidget(scroll);
    pgcPadrao->addTab(page, caption);
    // declare runs right after build, so declarations follow the order of the tabs.
    Tab& tab = tabs_.emplace_back(Tab{page, build(content)});
    tab.content->declare(declarations_);
    return page;
}

screens::ConnectionSource TfrmParGeral::parGeral() {
    return [this]() -> RemoteConnection& {
        // Throws if called before FormCreate connected, or if connecting threw.
        if (!netParGeral) throw std::logic_error("netParGeral não está conectado");
        return *netParGeral;
    };
}

screens::ConnectionSource TfrmParGeral::custProd() {
    return [this]() -> RemoteConnection& {
        if (!netCustProd) throw std::logic_error("netCustProd não está conectado");
        return *netCustProd;
    };
}

void TfrmParGeral::FormCreate() {
    TfrmPadraoGrid::FormCreate();
    {
        // The braces end the wait animation before the first tab is entered. If the first connect
        // throws, the second is never tried.
        fw::WaitScope wait(this, 0);
        netParGeral = connectTo("vnd08600.rdmParGEral");
        netCustProd = connectTo("Cus.rdmCustProd");
    }
    pgcPadrao->setCurrentWidget(tshParGeral);
    // Connected after setCurrentWidget, so that call does not fire the handler. The direct call
    // below enters Gerais once.
    connect(pgcPadrao, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcPadraoChange(); }));
    pgcPadraoChange();
}

void TfrmParGeral::FormClose() {
    TfrmPadraoGrid::FormClose();
    // The null checks cover a FormCreate that threw before both connections were assigned.
    if (netParGeral) netParGeral->disconnect();
    if (netCustProd) netCustProd->disconnect();
    emit closed();
    // Deletion waits for the event loop, so the receivers of closed() still see a live screen.
    deleteLater();
}

void TfrmParGeral::FormActivate() { update(); }

void TfrmParGeral::changeEvent(QEvent* event) {
    TfrmPadraoGrid::changeEvent(event);
    // Losing activation also sends ActivationChange; only gaining it repaints.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Maps the current page back to its tab by linear search. The hidden tshPadrao page has no entry,
// so it yields null.
screens::ParTab* TfrmParGeral::currentTab() const {
    for (const Tab& tab : tabs_) {
        if (tab.page == pgcPadrao->currentWidget()) return tab.content.get();
    }
    return nullptr;
}

void TfrmParGeral::pgcPadraoChanging() { detachNameLabel(); }

void TfrmParGeral::pgcPadraoChange() {
    pgcPadraoChanging();
    // The guard attaches the name label again even if the tab's enter() throws.
    const auto attachAgain = qScopeGuard([this] { attachNameLabel(); });
    setNameField(QString());
    // Clearing first leaves the previous tab's record set unbound unless the new tab binds its
    // own.
    dtsPadrao.setRecordSet(nullptr);
    if (screens::ParTab* tab = currentTab()) tab->enter();
}

void TfrmParGeral::dtsPadraoStateChange() {
    TfrmPadraoGrid::dtsPadraoStateChange();
    applyToolbarRules();
    const bool editing = dtsPadrao.editing();
    screens::lockSiblingPages(pgcPadrao, editing);
    for (const Tab& tab : tabs_) {
        // Only the current tab gets lock(true) while editing. Every other tab, and every tab when
        // nothing is edited, gets lock(false).
        if (tab.content) tab.content->lock(editing && tab.page == pgcPadrao->currentWidget());
    }
}

void TfrmParGeral::applyToolbarRules() {
    const RecordSet* bound = dtsPadrao.recordSet();
    screens::ToolbarActions allowed;
    // With nothing bound, the default-constructed ToolbarActions is applied as it stands. A
    // declared narrow hook may only adjust what the policy computed.
    if (bound) {
        const screens::TabDeclarations::RecordSetEntry& declared = declarations_.of(*bound);
        allowed = screens::toolbarActions(*bound, declared.toolbar);
        if (declared.narrow) declared.narrow(allowed);
    }
    mnuIncluir->setEnabled(allowed.include);
    mnuAlterar->setEnabled(allowed.change);
    mnuExcluir->setEnabled(allowed.remove);
    mnuProcurar->setEnabled(allowed.search);
    mnuVerificar->setEnabled(allowed.reload);
    mnuCancelar->setEnabled(allowed.cancel);
    mnuConfirmar->setEnabled(allowed.confirm);
    dbnPadrao->setEnabled(allowed.navigate);
    history_->update();
}

bool TfrmParGeral::FormKeyDown(QKeyEvent& key) {
    // Returning true marks the key handled. Ctrl+Delete is claimed only after the base and the
    // history action declined it, and only when the bound set's policy sets swallowCtrlDelete.
    if (TfrmPadraoGrid::FormKeyDown(key) || history_->keyDown(key)) return true;
    const bool ctrlDelete =
        key.key() == Qt::Key_Delete && key.modifiers().testFlag(Qt::ControlModifier);
    const RecordSet* bound = dtsPadrao.recordSet();
    return ctrlDelete && bound && declarations_.of(*bound).toolbar.swallowCtrlDelete;
}

void TfrmParGeral::forEachEditingCompanion(const std::function<void(RecordSet&)>& action) {
    const RecordSet* bound = dtsPadrao.recordSet();
    if (!bound) return;
    for (RecordSet* companion : declarations_.of(*bound).companions) {
        // Companions in browse state are skipped, so confirming never posts a set that was not
        // edited.
        if (isEditing(companion->state())) action(*companion);
    }
}

void TfrmParGeral::sbtConfirmarClick() {
    if (RecordSet* bound = dtsPadrao.recordSet(); bound && isEditing(bound->state())) {
        if (const auto& confirming = declarations_.of(*bound).confirming) {
            // Focus leaves the current control first, so its pending value reaches the record
            // before the optional confirming hook runs.
            fw::leaveFocusedControl();
            confirming();
        }
    }
    TfrmPadraoGrid::sbtConfirmarClick();
    // If the base post throws, as a failed before-post check does, this line is not reached and
    // the companions stay in edit.
    forEachEditingCompanion([](RecordSet& set) { set.post(); });
}

void TfrmParGeral::sbtCancelarClick() {
    TfrmPadraoGrid::sbtCancelarClick();
    forEachEditingCompanion([](RecordSet& set) { set.cancel(); });
}

// Which sets are reloaded is decided by what the current page declared.
void TfrmParGeral::sbtVerificarClick() { declarations_.reloadCurrent(*pgcPadrao, this); }

// The caption comes from the visible page, so the search title follows tab changes without being
// stored.
QString TfrmParGeral::searchTitle() const { return pgcPadrao->tabText(pgcPadrao->currentIndex()); }

void TfrmParGeral::sbtImprimirClick() { emit reportRequested(); }

}  // namespace vnd::pargeral
