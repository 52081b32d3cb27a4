#pragma once
// TfrmDadosGerRel: the base of report screens, modal dialogs that print one report. The report
// code (setReportCode) names the report's definition file in the host's report folder, whose
// layouts the combo cbbReportNames lists; the screen's filter fields go into the group box
// grbDadosRel. The toolbar prints (sbtPrint), previews (sbtPreview), saves to a file
// (sbtSalvarComo) or edits the chosen layout (sbtReportEdit); its buttons take no focus.
//
// Running a report: the chosen layout's query parameters are collected (ReportGetParams lets
// the screen give their values), the query runs on the host's database and its rows become the
// document that is printed, previewed or saved, its pages headed by the operator's name. Without a definition file, every action but
// the layout editing shows Arq_Rel_Err; layout editing then asks the title of a first layout
// (NovoCaption, NovoPrompt) and creates the file. msgPadrao holds these three texts.
//
// Life of a screen as with TfrmRotiGeral: the derived constructor builds its fields, the
// creator calls FormCreate once, FormActivate runs when the screen is first shown, FormClose
// when it closes. Handlers are virtual (a derived screen calls the base) and run behind the
// event boundary.

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <memory>
#include <optional>

#include "framework/controls/data_registry.h"
#include "framework/core/messages.h"
#include "framework/screens/report_definition.h"
#include "framework/screens/report_document.h"

namespace Ui {
class TfrmDadosGerRel;
}

namespace vnd::fw {

class TfrmDadosGerRel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosGerRel(QWidget* parent = nullptr);
    ~TfrmDadosGerRel() override;

    const QString& reportCode() const { return reportCode_; }
    void setReportCode(const QString& code) { reportCode_ = code; }
    // The folder of the definition files: the host's report folder.
    static QString reportFolder();

    // Binds the controls and lists the layouts of the report code.
    virtual void FormCreate();
    virtual void FormActivate() {}
    virtual void FormClose() {}
    // Runs when another layout is chosen in cbbReportNames.
    virtual void cbbReportNamesChange() {}
    virtual void sbtPrintClick();
    virtual void sbtPreviewClick();
    virtual void sbtSalvarComoClick();
    virtual void sbtReportEditClick();
    // Before the report reads its query parameters: `params` holds every parameter the query
    // names, with an empty value; the screen sets those it gives.
    virtual void ReportGetParams(ReportParameters& params) { (void)params; }

    // The layout chosen in cbbReportNames; null when there is none.
    const ReportLayout* currentLayout() const;
    // The document of the chosen layout, built under the wait animation; Arq_Rel_Err
    // (aborting) when there is no definition.
    std::unique_ptr<ReportDocument> runReport();

    DataRegistry& data() { return data_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listLayouts(int chosen);

    std::unique_ptr<Ui::TfrmDadosGerRel> ui_;
    DataRegistry data_;
    QString reportCode_;
    std::optional<ReportDefinition> definition_;
    bool activated_ = false;

public:
    TMessages msgPadrao;
    QFrame* const panMenu;
    QToolButton* const sbtPrint;
    QToolButton* const sbtPreview;
    QToolButton* const sbtSalvarComo;
    QToolButton* const sbtReportEdit;
    QToolButton* const sbtFechar;
    QLabel* const lblCodTela;
    QComboBox* const cbbReportNames;
    QGroupBox* const grbDadosRel;
};

}  // namespace vnd::fw
