#include "module/screen_creators.h"

#include <memory>

#include "framework/controls/event_boundary.h"
#include "framework/core/modal_screen.h"
#include "module/module_state.h"
#include "module/screen_window.h"
#include "screens/auxiliary/atuacaixa/frm_atua_caixa.h"
#include "screens/auxiliary/autoprod/frm_auto_prod.h"
#include "screens/auxiliary/cadautcons/frm_cad_aut_cons.h"
#include "screens/auxiliary/cadautomimp/frm_cad_autom_imp.h"
#include "screens/auxiliary/exportimp/frm_export_imp.h"
#include "screens/auxiliary/impaliqibpt/frm_imp_aliq_ibpt.h"
#include "screens/auxiliary/relparam/frm_rel_param.h"
#include "screens/pargeral/frame/frm_par_geral.h"

namespace vnd::module {
namespace {

// The instances of the guarded satellites while they are open.
QPointer<auxiliary::TfrmAutoProd> frmAutoProd;
QPointer<auxiliary::TfrmCadAutCons> frmCadAutCons;
QPointer<auxiliary::TfrmCadAutomImp> frmCadAutomImp;
QPointer<auxiliary::TfrmExportImp> frmExportImp;
QPointer<auxiliary::TfrmAtuaCaixa> frmAtuaCaixa;

// A new screen that went through its create handler; a screen whose create handler failed is
// destroyed before the error propagates.
template <class Screen>
std::unique_ptr<Screen> created() {
    auto screen = std::make_unique<Screen>();
    screen->FormCreate();
    return screen;
}

void bringForward(QWidget& screen) {
    screen.setWindowState(screen.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    screen.show();
    screen.raise();
    screen.activateWindow();
}

// Shows the guarded satellite modally, or brings forward the one that is open. The screen is
// released when it closes, which also clears the guard.
template <class Screen>
void showGuarded(QPointer<Screen>& instance) {
    if (instance) {
        bringForward(*instance);
        return;
    }
    std::unique_ptr<Screen> screen = created<Screen>();
    instance = screen.get();
    fw::showModal(*screen);
}

}  // namespace

// The main screen speaks to the module through its signals: closing releases the creation
// guard, the print button opens the parameter report.
void IniProc() {
    if (!frmParGeral) {
        pargeral::TfrmParGeral* screen = created<pargeral::TfrmParGeral>().release();
        QObject::connect(screen, &pargeral::TfrmParGeral::closed, screen,
                         [] { frmParGeral = nullptr; });
        QObject::connect(screen, &pargeral::TfrmParGeral::reportRequested, screen,
                         fw::guarded([] { CriaRelParametro(); }));
        QObject::connect(screen, &pargeral::TfrmParGeral::autoProdRequested, screen,
                         fw::guarded([] { CriaAutoProd(); }));
        frmParGeral = screen;
    }
    showNonModal(*frmParGeral);
}

void CriaAutoProd() { showGuarded(frmAutoProd); }
void CriaCadAutoCons() { showGuarded(frmCadAutCons); }
void CriaCadAutImp() { showGuarded(frmCadAutomImp); }
void CriaExportImp() { showGuarded(frmExportImp); }
void criaAtuaCaixa() { showGuarded(frmAtuaCaixa); }

void CriaRelParametro() { fw::showModal(*created<auxiliary::TfrmRelParam>()); }

void CriaImpAliqIBPT(const QString& branchCode, const QString& branchName) {
    std::unique_ptr<auxiliary::TfrmImpAliqIBPT> screen = created<auxiliary::TfrmImpAliqIBPT>();
    screen->setBranch(branchCode, branchName);
    fw::showModal(*screen);
}

}  // namespace vnd::module
