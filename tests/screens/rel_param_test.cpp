// The parameter report screen against the real server's database: the branch filter starts at
// the processing branch, is checked when it is left and before every output, is disabled for
// the all-branches layout (still giving its branch to the report) and for an operator
// restricted to the branch, and its search fills code and name.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextDocument>
#include <memory>

#include "framework/controls/btn_pesquisa.h"
#include "framework/screens/report_devices.h"
#include "screens/auxiliary/relparam/frm_rel_param.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

using auxiliary::TfrmRelParam;

// Keeps what is printed; a layout edit is accepted unchanged.
class PrintedReports : public fw::ReportDevices {
public:
    // Holds the plain text of each print or preview, in the order they came.
    QStringList printed;
    // Counts the layout edits the screen asked for.
    int edits = 0;

    bool print(fw::ReportDocument& document, QWidget*) override {
        printed << document.toPlainText();
        return true;
    }
    void preview(fw::ReportDocument& document, QWidget*) override { printed << document.toPlainText(); }
    std::optional<QString> saveFileName(const QString&, QWidget*) override { return std::nullopt; }
    std::optional<QString> askText(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
    // Returning true accepts the layout exactly as it was passed.
    bool editLayout(fw::ReportLayout&, QWidget*) override {
        ++edits;
        return true;
    }
};

class RelParamTest : public ScreenFixture {
protected:
    // Saves a two-layout definition whose queries only read NMFILIAL. The first prints the name of
    // the branch given in :P_CDFILIAL, and the second prints every other branch's name, so the
    // printed text shows which branch the screen passed. Of the host values, only the report
    // folder differs from the defaults.
    RelParamTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), "
            "('0002', 'LOJA CENTRO'), ('0003', 'LOJA NORTE')");
        const QString folder = QString::fromStdString(reports.path().string());
        fw::ReportDefinition{
            QStringLiteral("Vnd086"),
            {{.title = QStringLiteral("Parâmetros da filial"),
              .sql = QStringLiteral("SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL")},
             {.title = QStringLiteral("Parâmetros de todas as filiais"),
              .sql = QStringLiteral("SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL <> :P_CDFILIAL")}}}
            .save(folder);
        fw::HostValues values = defaultHostValues();
        values.reportDirectory = folder;
        fw::setHostValues(values);
        previous_ = fw::setReportDevices(devices);
    }
    // Restores the replaced devices for the tests that follow.
    ~RelParamTest() override { fw::setReportDevices(previous_); }

    // The screen as CriaRelParametro creates it, shown and driven.
    void open(bool restricted = false) {
        // The lock is added to the current host values, so the report folder set by the
        // constructor is kept.
        if (restricted) {
            fw::HostValues values = fw::hostValues();
            values.branchLocked = true;
            fw::setHostValues(values);
        }
        screen = std::make_unique<TfrmRelParam>();
        screen->FormCreate();
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
    }
    // The code edit and its search button must always be enabled together, and the edit's state is
    // the one returned.
    bool filterEnabled() const {
        EXPECT_EQ(screen->medFilial->isEnabled(), screen->btpFilial->isEnabled());
        return screen->medFilial->isEnabled();
    }

    TempDirectory reports;
    std::shared_ptr<PrintedReports> devices = std::make_shared<PrintedReports>();
    std::unique_ptr<TfrmRelParam> screen;
    std::unique_ptr<ScreenDriver> driver;

private:
    std::shared_ptr<fw::ReportDevices> previous_;
};

// The cases run in order on the same screen. "2" is padded to "0002" and named. An empty code is
// refused. An unknown "9" is refused, stays "9" and has no name. Every refusal keeps the focus on
// the code edit.
TEST_F(RelParamTest, StartsAtTheProcessingBranchAndChecksTheBranchWhenItIsLeft) {
    open();
    driver->expectText("medFilial", "0001");
    driver->expectText("edtFilial", "MATRIZ");
    EXPECT_TRUE(filterEnabled());

    const struct {
        const char* typed;
        const char* message;  // empty: accepted
        const char* code;
        const char* name;
    } cases[] = {
        {"2", "", "0002", "LOJA CENTRO"},
        {"", "Filial deve ser informada.", "", ""},
        {"9", "Filial não cadastrada.", "9", ""},
        {"0003", "", "0003", "LOJA NORTE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        driver->type("medFilial", c.typed);
        driver->expectText("edtFilial", "");  // typing clears the name
        driver->leave();
        if (*c.message) {
            driver->expectMessage(c.message);
            driver->expectFocus("medFilial");
        } else {
            driver->expectNoMessage();
        }
        driver->expectText("medFilial", c.code);
        driver->expectText("edtFilial", c.name);
    }
}

// With the branch emptied, each output refuses, puts the focus back on the branch and prints
// nothing. Layout editing still opens, once and without a message.
TEST_F(RelParamTest, OutputsNeedABranchAndLayoutEditingDoesNot) {
    open();
    driver->type("medFilial", "");
    for (const char* output : {"sbtPrint", "sbtPreview", "sbtSalvarComo"}) {
        SCOPED_TRACE(output);
        screen->findChild<QToolButton*>(output)->click();
        driver->expectMessage("Filial deve ser informada.");
        driver->expectFocus("medFilial");
    }
    EXPECT_TRUE(devices->printed.isEmpty());
    screen->sbtReportEdit->click();
    driver->expectNoMessage();
    EXPECT_EQ(devices->edits, 1);
}

// The all-branches layout disables the filter but keeps 0002 and still passes it. Its query prints
// every branch but 0002, so MATRIZ appears and LOJA CENTRO doesn't. Back on layout 0, the filter
// is enabled again and prints only LOJA CENTRO.
TEST_F(RelParamTest, TheAllBranchesLayoutDisablesTheFilterButStillGivesItsBranch) {
    open();
    driver->type("medFilial", "2");
    driver->leave();
    screen->cbbReportNames->setCurrentIndex(1);
    EXPECT_FALSE(filterEnabled());
    driver->expectText("medFilial", "0002");
    screen->sbtPrint->click();
    ASSERT_EQ(devices->printed.size(), 1);
    EXPECT_TRUE(devices->printed[0].contains("MATRIZ"));
    EXPECT_FALSE(devices->printed[0].contains("LOJA CENTRO"));

    screen->cbbReportNames->setCurrentIndex(0);
    EXPECT_TRUE(filterEnabled());
    screen->sbtPrint->click();
    ASSERT_EQ(devices->printed.size(), 2);
    EXPECT_TRUE(devices->printed[1].contains("LOJA CENTRO"));
    driver->expectNoMessage();
}

// For a restricted operator, the filter is disabled from open and stays disabled through layouts 1
// and 0, still holding 0001.
TEST_F(RelParamTest, ARestrictedOperatorKeepsTheProcessingBranchWhateverTheLayout) {
    open(/*restricted=*/true);
    EXPECT_FALSE(filterEnabled());
    for (int layout : {1, 0}) {
        screen->cbbReportNames->setCurrentIndex(layout);
        EXPECT_FALSE(filterEnabled()) << "layout " << layout;
    }
    driver->expectText("medFilial", "0001");
}

// pick chooses the row whose CDFILIAL is 0003 in the search. Both the code and the name must then
// be filled in, with no message.
TEST_F(RelParamTest, SearchFillsCodeAndName) {
    open();
    driver->pick("btpFilial", "CDFILIAL", "0003");
    driver->expectText("medFilial", "0003");
    driver->expectText("edtFilial", "LOJA NORTE");
    driver->expectNoMessage();
}

}  // namespace
}  // namespace vnd::testing
