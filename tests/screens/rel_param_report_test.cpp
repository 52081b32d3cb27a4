// The parameter report with the definition that ships with the desktop, against the real
// server's database: the layout of one branch prints its parameters by the screen's sections
// with the screen's captions and texts and its secrets hidden; the all-branches layout prints
// every branch a page each, or only the processing branch to an operator restricted to it; a
// branch without parameters, a query that would write, closing with an empty branch, saving as
// PDF; and every stored column of PARAVEND printed or named as left out.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <set>

#include "framework/screens/paged_report.h"
#include "framework/screens/report_devices.h"
#include "framework/screens/shipped_reports.h"
#include "screens/auxiliary/relparam/frm_rel_param.h"
#include "server/dictionary/dictionary.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

using auxiliary::TfrmRelParam;

// Paths resolve under VND_SOURCE_DIR when it is set, or else from the working directory. Both the
// shipped definitions and docs/decisions.md are found this way.
QString sourcePath(const QString& relative) {
    const char* root = std::getenv("VND_SOURCE_DIR");
    return QString::fromUtf8(root ? root : ".") + u'/' + relative;
}

// Keeps each document printed or previewed, and answers save-as with `saveAs`.
class KeptReports : public fw::ReportDevices {
public:
    // Holds one copy for each print or preview, in the order they came. lastText reads the newest
    // one.
    std::vector<std::unique_ptr<fw::ReportDocument>> documents;
    // This value is returned to every save-as request, and left empty it gives no file name.
    std::optional<QString> saveAs;

    // Reports success to the caller once the copy is kept.
    bool print(fw::ReportDocument& document, QWidget*) override {
        keep(document);
        return true;
    }
    void preview(fw::ReportDocument& document, QWidget*) override { keep(document); }
    std::optional<QString> saveFileName(const QString&, QWidget*) override { return saveAs; }
    std::optional<QString> askText(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
    // Reports the layout as not edited.
    bool editLayout(fw::ReportLayout&, QWidget*) override { return false; }

    // Returns an empty string when nothing was kept, so a test that expected output finds no text
    // instead of failing on an empty vector.
    QString lastText() const { return documents.empty() ? QString() : documents.back()->toPlainText(); }

private:
    // The copy is rebuilt from the HTML and the three header fields, so what is kept doesn't
    // depend on the screen's document staying alive.
    void keep(const fw::ReportDocument& document) {
        auto copy = std::make_unique<fw::ReportDocument>();
        copy->setHtml(document.toHtml());
        copy->title = document.title;
        copy->printedAt = document.printedAt;
        copy->operatorName = document.operatorName;
        documents.push_back(std::move(copy));
    }
};

class RelParamReportTest : public ScreenFixture {
protected:
    // Seeds four branches but parameter rows only for 0001, 0003 and 0002, which makes 0004 the
    // branch without parameters. Branch 0001 gets values for each kind of printed field, two
    // secrets (the AME password and the Password inside the hotel connection string) and an empty
    // token. The fixture then installs the shipped definitions into a temporary folder, points the
    // host at that folder and puts KeptReports in place, keeping the devices it replaces.
    RelParamReportTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), "
            "('0002', 'LOJA CENTRO'), ('0003', 'LOJA NORTE'), ('0004', 'LOJA SUL');"
            "INSERT INTO TIPOCONS (CDTIPOCONS, NMTIPOCONS) VALUES ('01', 'CONSUMIDOR FINAL');"
            "INSERT INTO PARAVEND (CDFILIAL, CDTIPOCONS, IDPERCADCONSFCXA, IDINTHOTEL, IDATUEST, "
            "IDTPVENDACONS, IDCUSFOPRECO, HRINI1DAYPART, DTPROCVND, VRMINSANGRIA, DSSENHAAME, "
            "DSSTRINGHOTEL, IDWIBXTOKEN) VALUES ('0001', '01', 'N', 'S', '2', '3', '02', "
            "'06:00:00', '2026-12-01', 100.5, 'ame-segredo', "
            "'Data Source=hotel;Password=abc123;User ID=x', '');"
            "INSERT INTO PARAVEND (CDFILIAL) VALUES ('0003'), ('0002')");
        fw::installShippedReports(sourcePath(QStringLiteral("screens/auxiliary/relparam")),
                                  folder());
        useFolder(folder());
        previous_ = fw::setReportDevices(devices);
    }
    // Restores the replaced devices, so later tests don't print into this fixture's KeptReports.
    ~RelParamReportTest() override { fw::setReportDevices(previous_); }

    QString folder() const { return QString::fromStdString(reports.path().string()); }
    // Starts each time from the default host values, so a call also resets the branch lock or
    // folder set by any earlier call.
    void useFolder(const QString& path, bool restricted = false) {
        fw::HostValues values = defaultHostValues();
        values.reportDirectory = path;
        values.branchLocked = restricted;
        fw::setHostValues(values);
    }
    // Builds a new screen and binds a new driver to it. Host values must be set before this, as
    // the restricted and edited-folder tests do.
    void open() {
        screen = std::make_unique<TfrmRelParam>();
        screen->FormCreate();
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
    }
    // Index 0 is the one-branch layout and index 1 the all-branches layout, in the shipped file's
    // order. Returns the newest kept text, which is empty if nothing was printed.
    QString printLayout(int layout) {
        screen->cbbReportNames->setCurrentIndex(layout);
        screen->sbtPrint->click();
        return devices->lastText();
    }

    TempDirectory reports;
    std::shared_ptr<KeptReports> devices = std::make_shared<KeptReports>();
    std::unique_ptr<TfrmRelParam> screen;
    std::unique_ptr<ScreenDriver> driver;

private:
    std::shared_ptr<fw::ReportDevices> previous_;
};

TEST_F(RelParamReportTest, TheBranchLayoutPrintsTheScreensSectionsCaptionsAndTexts) {
    open();
    const QString text = printLayout(0);
    driver->expectNoMessage();
    EXPECT_TRUE(text.contains("Filial 0001 - MATRIZ"));

    // Each section is looked up as a whole line and must start after the previous one, so the loop
    // checks order as well as presence. Starting at -1 lets the first section be anywhere, while a
    // missing section yields -1 and fails.
    qsizetype previous = -1;
    for (const char* section :
         {"Frente de Caixa", "Regras de Preços", "Consolidação de Vendas", "Gestão de Vendas",
          "Controle de Franquias", "Integração Site Filial", "CFe SAT/MFe", "NFC-e / Xml Fisco",
          "Integração Contas a Receber"}) {
        const qsizetype at = text.indexOf(QStringLiteral("\n%1\n").arg(QString::fromUtf8(section)));
        EXPECT_GT(at, previous) << section;
        previous = at;
    }

    // Each case expects the caption on one line and its shown value on the next. For example,
    // IDTPVENDACONS '3' prints as "3 - A Vista" and VRMINSANGRIA 100.5 prints as "100,50". A set
    // secret prints as asterisks, an empty secret as an empty line, and the hotel connection masks
    // only its Password part.
    const struct {
        const char* what;
        const char* caption;
        const char* shown;
    } cases[] = {
        {"check box, unchecked", "Permite cadastrar consumidor no frente de caixa", "Não"},
        {"check box, checked", "Utiliza integração com Hotel", "Sim"},
        {"radio group", "Tipo de Atualização do Estoque Utilizado na Consolidação de Vendas",
         "Atualiza Estoque do Produto Principal"},
        {"combo", "Tipo de Venda", "3 - A Vista"},
        {"cost type", "Custo de Formação de Preço", "02 - Custo da Última Entrada"},
        {"day part", "Início do 1º Período do Dia", "06:00:00"},
        {"date", "Data de Processamento das Vendas", "01/12/2026"},
        {"name beside a code", "Tipo Consumidor", "01 - CONSUMIDOR FINAL"},
        {"amount", "Valor Mínimo", "100,50"},
        {"secret set", "clientSecret Produção", "********"},
        {"secret empty", "WiBX Token", ""},
        {"hotel connection", "Conexão com o Sistema de Hotel",
         "Data Source=hotel;Password=******;User ID=x"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(text.contains(QStringLiteral("\n%1\n%2\n").arg(QString::fromUtf8(c.caption),
                                                                    QString::fromUtf8(c.shown))))
            << c.what;
    }
    // Secrets are also searched in the HTML, because a value missing from the plain text could
    // still be in the markup.
    const QString html = devices->documents.back()->toHtml();
    for (const char* secret : {"ame-segredo", "abc123"}) {
        EXPECT_FALSE(text.contains(secret)) << secret;
        EXPECT_FALSE(html.contains(secret)) << secret;
    }
}

// The headings are collected in the order they appear, so the expected list checks code order and
// that 0004, which has no parameter row, is left out.
TEST_F(RelParamReportTest, TheAllBranchesLayoutPrintsEveryBranchInCodeOrderAPageEach) {
    open();
    const QString text = printLayout(1);
    driver->expectNoMessage();
    const QRegularExpression heading(QStringLiteral("Filial \\d{4} - [A-Z ]+"));
    QStringList headings;
    for (const auto& match : heading.globalMatch(text)) headings << match.captured();
    EXPECT_EQ(headings, (QStringList{"Filial 0001 - MATRIZ", "Filial 0002 - LOJA CENTRO",
                                     "Filial 0003 - LOJA NORTE"}));

    // The kept document is laid out on A4 through a PDF writer into memory. The first branch must
    // start on page 1 and each later branch on a later page.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    fw::PagedReport pages(*devices->documents.back(), writer);
    const int first = pages.pageOf(QStringLiteral("Filial 0001"));
    const int second = pages.pageOf(QStringLiteral("Filial 0002"));
    const int third = pages.pageOf(QStringLiteral("Filial 0003"));
    EXPECT_EQ(first, 1);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    EXPECT_GE(pages.pageCount(), third);
}

// With the branch lock on, the all-branches layout must give only the processing branch 0001.
TEST_F(RelParamReportTest, ARestrictedOperatorGetsOnlyTheProcessingBranchFromTheAllBranchesLayout) {
    useFolder(folder(), /*restricted=*/true);
    open();
    const QString text = printLayout(1);
    EXPECT_TRUE(text.contains("Filial 0001 - MATRIZ"));
    EXPECT_FALSE(text.contains("Filial 0002"));
    EXPECT_FALSE(text.contains("Filial 0003"));
}

// Typing "4" and leaving fills in the name LOJA SUL. Branch 0004 has no PARAVEND row, so the
// report prints the nothing-found text instead of a branch heading.
TEST_F(RelParamReportTest, ABranchWithoutParametersPrintsThatNothingWasFound) {
    open();
    driver->type("medFilial", "4");
    driver->leave();
    driver->expectText("edtFilial", "LOJA SUL");
    const QString text = printLayout(0);
    EXPECT_TRUE(text.contains("Nenhum registro encontrado."));
    EXPECT_FALSE(text.contains("Filial 0004"));
}

// The definition saved in another folder has a single DELETE layout. Printing it must show one
// message starting "Não foi possível", keep no document, and leave the three seeded PARAVEND rows.
TEST_F(RelParamReportTest, ALayoutThatWouldWriteIsRefusedAndTheRowsStay) {
    TempDirectory edited;
    const QString path = QString::fromStdString(edited.path().string());
    fw::ReportDefinition{QStringLiteral("Vnd086"),
                         {{.title = QStringLiteral("Apagar"),
                           .sql = QStringLiteral("DELETE FROM PARAVEND")}}}
        .save(path);
    useFolder(path);
    open();
    screen->sbtPrint->click();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].startsWith("Não foi possível")) << dialogs->messages()[0].toStdString();
    EXPECT_TRUE(devices->documents.empty());
    EXPECT_EQ(server.rows("SELECT COUNT(*) FROM PARAVEND"),
              (std::vector<std::vector<std::string>>{{"3"}}));
}

TEST_F(RelParamReportTest, ClosingWithAnEmptyBranchNeverChecksIt) {
    const struct {
        const char* how;
        void (*close)(TfrmRelParam&, ScreenDriver&);
    } ways[] = {
        {"Esc", [](TfrmRelParam&, ScreenDriver& d) { d.press(Qt::Key_Escape); }},
        {"Fechar", [](TfrmRelParam&, ScreenDriver& d) { d.click("sbtFechar"); }},
        {"close button", [](TfrmRelParam& s, ScreenDriver&) { s.close(); }},
    };
    // Each way of closing runs on a newly opened, shown screen with the branch emptied. The screen
    // must close without any message. processEvents lets the show and the close take effect before
    // the checks.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        open();
        screen->show();
        QApplication::processEvents();
        driver->type("medFilial", "");
        way.close(*screen, *driver);
        QApplication::processEvents();
        EXPECT_FALSE(screen->isVisible());
        driver->expectNoMessage();
    }
}

TEST_F(RelParamReportTest, SaveAsPdfWritesAPdf) {
    open();
    devices->saveAs = folder() + QStringLiteral("/parametros.pdf");
    screen->sbtSalvarComo->click();
    driver->expectNoMessage();
    QFile written(*devices->saveAs);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is recognised by its first five bytes, the PDF header.
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

// The names of the backquoted columns on the line of docs/decisions.md that lists the columns
// the parameter report leaves out.
std::set<std::string> columnsLeftOut() {
    // Reads from the marker sentence to the next blank line and collects each backquoted name made
    // of capital letters and digits. A missing file or a missing sentence is recorded as a
    // failure.
    QFile decisions(sourcePath(QStringLiteral("docs/decisions.md")));
    EXPECT_TRUE(decisions.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(decisions.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("The parameter report leaves out"));
    EXPECT_GE(at, 0);
    const QString paragraph = text.mid(at, text.indexOf(QStringLiteral("\n\n"), at) - at);
    std::set<std::string> names;
    for (const auto& match : QRegularExpression(QStringLiteral("`([A-Z0-9]+)`")).globalMatch(paragraph))
        names.insert(match.captured(1).toStdString());
    return names;
}

// Both shipped layouts are checked. In each one, every stored PARAVEND column must be either
// printed or listed as left out, but not both and not neither. EXPECT_NE on the two booleans acts
// as an exclusive or.
TEST(RelParamDefinition, EveryStoredColumnIsPrintedOrListedAsLeftOutAndEverySecretIsHidden) {
    const auto definition = fw::ReportDefinition::load(
        sourcePath(QStringLiteral("screens/auxiliary/relparam")), QStringLiteral("Vnd086"));
    ASSERT_TRUE(definition.has_value());
    ASSERT_EQ(definition->layouts.size(), 2u);
    const std::set<std::string> leftOut = columnsLeftOut();
    for (const fw::ReportLayout& layout : definition->layouts) {
        SCOPED_TRACE(layout.title.toStdString());
        // Maps each printed field name to its column, so the column's secret setting can be looked
        // up.
        std::map<std::string, const fw::ReportColumn*> printed;
        for (const fw::ReportColumn& column : layout.columns)
            printed[column.field.toStdString()] = &column;
        for (const server::ColumnDef& column : server::tableDef("PARAVEND").columns) {
            if (!column.stored) continue;
            const auto found = printed.find(column.name);
            EXPECT_NE(found != printed.end(), leftOut.count(column.name) == 1)
                << column.name << ": printed and left out, or neither";
            // A secret column that is printed must hide all of its value.
            if (column.secret && found != printed.end()) {
                EXPECT_EQ(found->second->secret, "all") << column.name;
            }
        }
    }
}

}  // namespace
}  // namespace vnd::testing
