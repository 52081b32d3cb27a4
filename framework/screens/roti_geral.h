#pragma once
// TfrmRotiGeral: the base of routine screens, modal dialogs that run one operation over many
// records. The screen's fields go into the group box grbDadosRel (whose layout the derived
// screen fills); the toolbar holds the confirm button sbtConfirma, which runs the derived
// screen's sbtConfirmaClick, and sbtFechar. Both buttons take no focus.
//
// The derived constructor builds its fields (and registers record sets in data(), if any);
// the creator then calls FormCreate() once, which binds the data-aware controls. FormActivate
// runs when the screen is first shown; FormClose when it closes, however it is closed.
// Handlers are virtual (a derived screen calls the base first) and run behind the event
// boundary.

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "framework/controls/data_registry.h"
#include "framework/core/messages.h"

namespace Ui {
class TfrmRotiGeral;
}

namespace vnd::fw {

class TfrmRotiGeral : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRotiGeral(QWidget* parent = nullptr);
    ~TfrmRotiGeral() override;

    virtual void FormCreate();
    virtual void FormActivate() {}
    virtual void FormClose() {}
    virtual void sbtConfirmaClick() = 0;

    DataRegistry& data() { return data_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRotiGeral> ui_;
    DataRegistry data_;
    bool activated_ = false;

public:
    TMessages msgPadrao;
    QFrame* const panMenu;
    QToolButton* const sbtConfirma;
    QToolButton* const sbtFechar;
    QLabel* const lblCodTela;
    QGroupBox* const grbDadosRel;
};

}  // namespace vnd::fw
