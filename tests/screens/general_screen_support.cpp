/*
 * A test screen built on the standard grid form that hosts the "Gerais" and "Banco" tab objects on
 * two pages added to pgcPadrao. The constructor builds both tabs with one connection getter and
 * collects their reloads into one list. The getter dereferences netParGeral, which exists only
 * after FormCreate, so the tabs must not ask for the connection before then. FormCreate connects
 * to the server and wires the tab change, which binds the chosen tab. The state change locks every
 * other page and the current tab's controls while editing, and the reload button reloads the
 * current page.
 */
#include "general_screen_support.h"

#include <QTabWidget>

#include "framework/controls/event_boundary.h"
#include "framework/core/host_values.h"

namespace vnd::testing {
namespace {

QWidget* addPage(QTabWidget* pages, const char* name, const char* caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

}  // namespace

GeneralScreen::GeneralScreen()
    : tshParGeral(addPage(pgcPadrao, "tshParGeral", "Gerais")),
      tshParBanco(addPage(pgcPadrao, "tshParBanco", "Banco")) {
    // The tabs get a getter rather than the connection itself, so they resolve netParGeral when
    // they use it, after FormCreate has created it.
    const auto connection = [this]() -> RemoteConnection& { return *netParGeral; };
    gerais = std::make_unique<screens::GeraisTab>(*this, tshParGeral, connection);
    banco = std::make_unique<screens::BancoTab>(*this, tshParBanco, connection);
    // Both tabs register into the same reloads list, which sbtVerificarClick later runs for
    // whichever page is current.
    gerais->addReloads(reloads);
    banco->addReloads(reloads);
}

// Detaches the data source from its record set in the body, so this happens before the member tabs
// and the connection are destroyed.
GeneralScreen::~GeneralScreen() { dtsPadrao.setRecordSet(nullptr); }

void GeneralScreen::FormCreate() {
    // The base form's creation runs first, so the page control and data source are ready before
    // they are wired here.
    TfrmPadraoGrid::FormCreate();
    netParGeral = std::make_unique<RemoteConnection>("vnd08600.rdmParGEral",
                                                     fw::WebURL().toStdString(), fw::WebPort(),
                                                     fw::hostValues().serverToken.toStdString());
    netParGeral->connect();
    // The handler is wrapped by fw::guarded.
    connect(pgcPadrao, &QTabWidget::currentChanged, this,
            fw::guarded([this] { pgcPadraoChange(); }));
    pgcPadrao->setCurrentWidget(tshParGeral);
    // Called directly as well, because setCurrentWidget emits no currentChanged when the page is
    // already current.
    pgcPadraoChange();
}

void GeneralScreen::pgcPadraoChange() {
    if (pgcPadrao->currentWidget() == tshParGeral) gerais->pgcParGeralChange();
    if (pgcPadrao->currentWidget() == tshParBanco) banco->enter();
}

void GeneralScreen::dtsPadraoStateChange() {
    TfrmPadraoGrid::dtsPadraoStateChange();
    const bool editing = dtsPadrao.editing();
    for (int index = 0; index < pgcPadrao->count(); ++index) {
        // While editing, only the current page stays enabled, so the user cannot leave the record
        // mid-edit. In browse mode every page is enabled again.
        pgcPadrao->setTabEnabled(index, !editing || index == pgcPadrao->currentIndex());
    }
    // Each tab locks only when it is the current page and the data source is editing; otherwise it
    // is unlocked.
    gerais->lockSubTabs(editing && pgcPadrao->currentWidget() == tshParGeral);
    banco->lockPanel(editing && pgcPadrao->currentWidget() == tshParBanco);
}

void GeneralScreen::sbtVerificarClick() { reloads.reloadCurrent(*pgcPadrao, this); }

}  // namespace vnd::testing
