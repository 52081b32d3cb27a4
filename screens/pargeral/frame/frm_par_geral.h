#pragma once
// TfrmParGeral: the main screen "Parâmetros de Vendas" (VND08600). One toolbar acts on the
// record set of the current tab, which the frame binds to dtsPadrao whenever the tab changes;
// while that record set is edited, every other tab and every filter is locked, so that one
// edit is confirmed or cancelled before anything else is touched.
//
// The frame keeps no table about any area: each tab declares its record sets (toolbar policy,
// companions) and its pages (record set, reload) in tab_declarations.h.
//
// It owns the connections to the application server that its tabs and the satellite screens
// use: netParGeral ("vnd08600.rdmParGEral") and netCustProd ("Cus.rdmCustProd"), connected by
// FormCreate with the host's server address and disconnected by FormClose, which also
// releases the screen. It knows nothing of the module that creates it: closing and the
// print button are told by signals.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "framework/screens/padrao_grid.h"
#include "gateway/remote_connection.h"
#include "screens/pargeral/frame/history_action.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/frame/tab_declarations.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {
class FilialTab;
}

namespace vnd::pargeral {

class TfrmParGeral : public fw::TfrmPadraoGrid {
    Q_OBJECT
public:
    explicit TfrmParGeral(QWidget* parent = nullptr);
    ~TfrmParGeral() override;

    // Connects both connections under the wait animation (kind 0) and opens "Gerais"; throws
    // what connecting throws, and the screen is then not to be shown.
    void FormCreate() override;
    void FormClose() override;
    // Repaints the screen when its window becomes active.
    void FormActivate();
    // Besides the base keys: Ctrl+H opens the history of the current row; Ctrl+Delete does
    // nothing on the record sets whose rows are not deleted here.
    bool FormKeyDown(QKeyEvent& key) override;
    // The toolbar for the bound record set, then the locks of the tabs and their filters.
    void dtsPadraoStateChange() override;
    // Posts the bound record set, then the record sets edited along with it.
    void sbtConfirmarClick() override;
    // Cancels the bound record set, then the record sets edited along with it.
    void sbtCancelarClick() override;
    // Reloads the record sets of the current tab.
    void sbtVerificarClick() override;
    // The caption of the current tab ("Filial", "Produto"), whose rows the search list shows.
    QString searchTitle() const override;
    // Asks for the parameter report (reportRequested).
    void sbtImprimirClick() override;

    // The name label lets go of dtsPadrao while the binding changes.
    void pgcPadraoChanging();
    // Binds dtsPadrao to the record set of the tab that became current and loads it.
    void pgcPadraoChange();

    // Large enough to show the widest page, small enough for a 1366×768 screen; taller pages
    // scroll inside their tab.
    QSize sizeHint() const override { return {1280, 700}; }

    // What the tabs declared; a record set registered later (by a test, say) is declared here.
    screens::TabDeclarations& declarations() { return declarations_; }

    std::unique_ptr<RemoteConnection> netParGeral;
    std::unique_ptr<RemoteConnection> netCustProd;

signals:
    // FormClose ran: the screen goes away.
    void closed();
    // The user asked for the parameter report.
    void reportRequested();
    // The product tab's "Alteração Automática do Produto" asks for the bulk change.
    void autoProdRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    using TabBuilder = std::function<std::unique_ptr<screens::ParTab>(QWidget* content)>;
    struct Tab {
        QWidget* page;
        std::unique_ptr<screens::ParTab> content;
    };

    // Appends a top-level tab page; its content scrolls inside it and is built by `build`,
    // which then declares itself.
    QWidget* addTab(const char* name, const QString& caption, const TabBuilder& build);
    screens::ParTab* currentTab() const;
    screens::ConnectionSource parGeral();
    screens::ConnectionSource custProd();
    // Runs `action` on each companion of the bound record set that is in edit or insert state.
    void forEachEditingCompanion(const std::function<void(RecordSet&)>& action);
    void applyToolbarRules();

    std::vector<Tab> tabs_;
    screens::TabDeclarations declarations_;
    screens::HistoryAction* const history_;  // a child of the screen
    // Built before the receivables tab, which edits fields of its branch record.
    screens::FilialTab* filial_ = nullptr;

public:
    // --- the top-level tab pages, in their order after tshPadrao
    QWidget* const tshParGeral;
    QWidget* const tshParBanco;
    QWidget* const tshParFilial;
    QWidget* const tshParProduto;
    QWidget* const tshParCaixa;
    QWidget* const tshParLoja;
    QWidget* const tshCliente;
    QWidget* const tshTipoCons;
    QWidget* const tshParImposto;
    QWidget* const tshIntegracaoREC;
};

}  // namespace vnd::pargeral
