// The report base screen over the real host database: the layouts of its definition file, the
// message when there is none, the first layout created by layout editing, the query run with
// the parameters the screen gives, and the document printed, previewed or saved in each format.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/screens/dados_ger_rel.h"
#include "framework/screens/report_designer_dialog.h"
#include "framework/screens/report_devices.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_directory.h"

namespace vnd::fw {
namespace {

// Devices answered by the test: every document printed or previewed is kept as plain text.
class RecordedDevices : public ReportDevices {
public:
    // Plain text of each printed document, in the order printed; the tests check how many there
    // are and what they contain.
    QStringList printed;
    QStringList previewed;
    // Returned as the chosen save path. An empty optional stands for the user cancelling the save
    // dialog, and it starts empty.
    std::optional<QString> fileAnswer;
    // Returned by askText; when it is reset, the title prompt counts as cancelled.
    std::optional<QString> textAnswer;
    QStringList asked;  // caption and prompt of each text asked
    // Decides the result of editLayout and may change the layout in place. The default returns
    // false without touching the layout, so the designer counts as cancelled.
    std::function<bool(ReportLayout&)> designer = [](ReportLayout&) { return false; };

    // Returns true, so the screen treats each print as done.
    bool print(ReportDocument& document, QWidget*) override {
        printed << document.toPlainText();
        return true;
    }
    void preview(ReportDocument& document, QWidget*) override {
        previewed << document.toPlainText();
    }
    std::optional<QString> saveFileName(const QString&, QWidget*) override { return fileAnswer; }
    // Both the caption and the prompt are recorded, so a test can check the exact wording the
    // screen asks with.
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   QWidget*) override {
        asked << caption << prompt;
        return textAnswer;
    }
    // Delegates to designer, so each test chooses what the designer writes into the layout and
    // whether it is accepted.
    bool editLayout(ReportLayout& layout, QWidget*) override { return designer(layout); }
};

// A report screen that filters by one branch.
class BranchReport : public TfrmDadosGerRel {
public:
    // The report code names the definition file looked up in the report directory. The not-found
    // message, writeDefinition and ReportDefinition::load in these tests all use the same code.
    BranchReport() { setReportCode(QStringLiteral("Tst001")); }
    // The base runs first so that params holds the names the base provides, which for kOneBranch
    // is P_CDFILIAL with an empty value. Those are copied into seen before the override, and
    // P_CDFILIAL is set only if it is present. For example, kOneBranch gives seen {P_CDFILIAL: ""}
    // and then runs with "0002", while kAllBranches leaves seen empty.
    void ReportGetParams(ReportParameters& params) override {
        TfrmDadosGerRel::ReportGetParams(params);
        seen = params;
        if (params.count(QStringLiteral("P_CDFILIAL")))
            params[QStringLiteral("P_CDFILIAL")] = branch;
    }
    // With the rows seeded by the fixture, "0002" selects only the branch named LOJA CENTRO.
    QString branch = QStringLiteral("0002");
    ReportParameters seen;
};

// A layout with one named parameter and one captioned column, where kAllBranches has no parameter
// and no columns.
const ReportLayout kOneBranch{
    .title = QStringLiteral("Filial escolhida"),
    .sql = QStringLiteral("SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL"),
    .columns = {{.field = QStringLiteral("NMFILIAL"), .caption = QStringLiteral("Nome")}}};
const ReportLayout kAllBranches{
    .title = QStringLiteral("Todas as filiais"),
    .sql = QStringLiteral("SELECT CDFILIAL, NMFILIAL FROM FILIAL ORDER BY 1")};

class ReportScreenTest : public testing::ScreenFixture {
protected:
    // The fixture seeds three branches and points the host's report directory at a fresh temporary
    // folder, so each test starts with no definition file. It then installs the recorded devices
    // for the screens to use.
    ReportScreenTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), "
            "('0002', 'LOJA CENTRO'), ('0003', 'LOJA NORTE')");
        HostValues values = defaultHostValues();
        values.reportDirectory = folder();
        setHostValues(values);
        // setReportDevices returns the devices it replaces. They are kept so the destructor can
        // put them back, and later tests do not see this fixture's devices.
        previous_ = setReportDevices(devices);
    }
    ~ReportScreenTest() override { setReportDevices(previous_); }

    QString folder() const { return QString::fromStdString(reports.path().string()); }
    void writeDefinition(std::vector<ReportLayout> layouts) {
        // The definition is saved under the same code and folder that the screen reads from.
        ReportDefinition{QStringLiteral("Tst001"), std::move(layouts)}.save(folder());
    }
    std::unique_ptr<BranchReport> open() {
        auto screen = std::make_unique<BranchReport>();
        // FormCreate is where the definition is read: a malformed file makes this call throw. Each
        // call to open therefore sees the file as it is at that moment.
        screen->FormCreate();
        return screen;
    }

    testing::TempDirectory reports;
    std::shared_ptr<RecordedDevices> devices = std::make_shared<RecordedDevices>();

private:
    std::shared_ptr<ReportDevices> previous_;
};

TEST_F(ReportScreenTest, WithoutADefinitionEveryOutputShowsWhereItWasLookedFor) {
    auto screen = open();
    EXPECT_EQ(screen->cbbReportNames->count(), 0);
    // The combo box is empty, so each of the three outputs has no layout to run and must report
    // the missing file instead.
    for (QToolButton* action : {screen->sbtPrint, screen->sbtPreview, screen->sbtSalvarComo}) {
        action->click();
    }
    const QString expected = QStringLiteral(
                                 "O arquivo contendo a definição do relatório de código 'Tst001' "
                                 "não foi encontrado no diretório '%1'.")
                                 .arg(folder());
    // The same message appears once for each button, and it names the folder that was searched.
    EXPECT_EQ(dialogs->messages(), QStringList({expected, expected, expected}));
    EXPECT_TRUE(devices->printed.isEmpty());
    EXPECT_TRUE(devices->previewed.isEmpty());
}

TEST_F(ReportScreenTest, LayoutsAreListedAndTheChosenOneRunsWithTheScreensParameters) {
    writeDefinition({kOneBranch, kAllBranches});
    auto screen = open();
    ASSERT_EQ(screen->cbbReportNames->count(), 2);
    // The first layout in the file is selected when the screen opens.
    EXPECT_EQ(screen->cbbReportNames->currentText(), "Filial escolhida");

    screen->sbtPrint->click();
    ASSERT_EQ(devices->printed.size(), 1);
    // seen holds the parameter as the base produced it (named, with an empty value), before the
    // override set it to the branch.
    EXPECT_EQ(screen->seen, (ReportParameters{{QStringLiteral("P_CDFILIAL"), QString()}}));
    EXPECT_TRUE(devices->printed[0].contains("LOJA CENTRO")) << devices->printed[0].toStdString();
    EXPECT_FALSE(devices->printed[0].contains("MATRIZ"));
    // The document includes the number of rows returned: one, because only branch 0002 matches.
    EXPECT_TRUE(devices->printed[0].contains("1 registro(s)"));

    // The second layout has no parameter, so the override has nothing to set and all three rows
    // come out.
    screen->cbbReportNames->setCurrentIndex(1);
    screen->sbtPreview->click();
    ASSERT_EQ(devices->previewed.size(), 1);
    EXPECT_TRUE(screen->seen.empty());
    for (const char* name : {"MATRIZ", "LOJA CENTRO", "LOJA NORTE", "3 registro(s)"}) {
        EXPECT_TRUE(devices->previewed[0].contains(name)) << name;
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();
}

TEST_F(ReportScreenTest, EveryOutputHasAKeyboardShortcut) {
    writeDefinition({kOneBranch});
    auto screen = open();
    testing::ScreenDriver driver(*screen, *dialogs);
    // A button clicked by its shortcut shows itself pressed for a moment before it acts.
    const auto press = [&screen](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(screen.get(), key, modifiers);
        QTest::qWait(250);
    };
    // Shortcuts under test: Ctrl+P prints, Ctrl+Shift+V previews, Ctrl+S saves and Ctrl+E edits
    // the layout.
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(devices->printed.size(), 1);
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(devices->previewed.size(), 1);
    // Until now fileAnswer was empty, so a save would have been cancelled. This gives it a path
    // inside the temporary folder.
    devices->fileAnswer = QString::fromStdString((reports.path() / "atalho.txt").string());
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(*devices->fileAnswer));
    int edits = 0;
    // The comma operator counts the call and returns false, so the edit is cancelled and nothing
    // is saved.
    devices->designer = [&edits](ReportLayout&) { return ++edits, false; };
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(edits, 1);
}

TEST_F(ReportScreenTest, SavedInTheFormatOfTheSuffixOrRefusedWithoutWritingAnything) {
    writeDefinition({kOneBranch});
    auto screen = open();
    const struct {
        const char* name;
        const char* startsWith;  // empty: no file is written
    } cases[] = {
        {"filial.pdf", "%PDF"}, {"filial.html", "<!DOCTYPE HTML"},
        {"filial.odt", "PK"},   {"filial.txt", "Filial escolhida"},
        {"filial.xls", ""},
    };
    // The record is cleared before each case, so the message count belongs to that case alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + u'/' + QLatin1String(c.name);
        devices->fileAnswer = path;
        dialogs->clearRecord();
        screen->sbtSalvarComo->click();
        QFile file(path);
        // An empty prefix marks a refused suffix (.xls): no file may appear, and exactly one
        // message explains the refusal.
        if (*c.startsWith == '\0') {
            EXPECT_FALSE(file.exists());
            EXPECT_EQ(dialogs->messages().size(), 1);
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The expected prefixes are the PDF header, the HTML doctype, the zip header of an ODT
        // package, and the layout title at the start of plain text.
        EXPECT_TRUE(file.readAll().startsWith(c.startsWith));
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('\n').toStdString();
    }
    // An empty answer means the save dialog was cancelled: no file is written and no message is
    // shown.
    devices->fileAnswer.reset();
    dialogs->clearRecord();
    screen->sbtSalvarComo->click();  // cancelled: nothing happens
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(ReportScreenTest, EditingWithoutADefinitionCreatesItsFirstLayoutAndKeepsIt) {
    // The spaces around the title check that the title is trimmed before the designer sees it.
    devices->textAnswer = QStringLiteral("  Filial escolhida ");
    devices->designer = [](ReportLayout& layout) {
        EXPECT_EQ(layout.title, "Filial escolhida");
        layout.sql = kOneBranch.sql;
        layout.columns = kOneBranch.columns;
        return true;
    };
    auto screen = open();
    // With no definition, editing first asks for a title and then opens the designer on a new
    // layout with that title. Accepting the designer saves the file and lists the layout.
    screen->sbtReportEdit->click();
    EXPECT_EQ(devices->asked,
              QStringList({"Título do relatório", "Informe o título do relatório:"}));
    EXPECT_EQ(screen->cbbReportNames->currentText(), "Filial escolhida");

    // A second screen reads the file that was just saved: it has one layout, and that layout runs
    // with branch 0002.
    auto reopened = open();
    ASSERT_EQ(reopened->cbbReportNames->count(), 1);
    reopened->sbtPrint->click();
    ASSERT_EQ(devices->printed.size(), 1);
    EXPECT_TRUE(devices->printed[0].contains("LOJA CENTRO"));
}

TEST_F(ReportScreenTest, ACancelledEditOrTitleChangesNothing) {
    // Three edits are refused in turn: a cancelled title prompt, a title of spaces only, and a
    // cancelled designer. None of them may create the definition file.
    auto screen = open();
    devices->textAnswer.reset();
    screen->sbtReportEdit->click();
    devices->textAnswer = QStringLiteral("   ");
    screen->sbtReportEdit->click();
    devices->textAnswer = QStringLiteral("Novo");
    screen->sbtReportEdit->click();  // the designer is cancelled
    EXPECT_FALSE(ReportDefinition::load(folder(), QStringLiteral("Tst001")).has_value());

    writeDefinition({kOneBranch});
    screen = open();
    // The designer changes the title in place but returns false. Neither the saved file nor the
    // combo box may keep that change.
    devices->designer = [](ReportLayout& layout) {
        layout.title = QStringLiteral("Outro");
        return false;
    };
    screen->sbtReportEdit->click();
    EXPECT_EQ(ReportDefinition::load(folder(), QStringLiteral("Tst001"))->layouts[0].title,
              "Filial escolhida");
    EXPECT_EQ(screen->cbbReportNames->currentText(), "Filial escolhida");
}

TEST_F(ReportScreenTest, AMalformedDefinitionKeepsTheScreenFromOpening) {
    for (const char* content :
         {"{\"layouts\": [", "[]", "{\"layouts\": [{\"sql\": \"SELECT 1\"}]}"}) {
        SCOPED_TRACE(content);
        // filePath gives the same file name that save and load use, so the screen reads exactly
        // this content.
        QFile file(ReportDefinition::filePath(folder(), QStringLiteral("Tst001")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_THROW(open(), std::runtime_error);
    }
}

TEST_F(ReportScreenTest, TheDesignerShowsTheLayoutAndReadsBackTitleQueryAndColumns) {
    ReportDesignerDialog designer(kOneBranch);
    auto* columns = designer.findChild<QPlainTextEdit*>(QStringLiteral("memColunas"));
    ASSERT_NE(columns, nullptr);
    // The columns memo holds one line per column, written as "field|caption".
    EXPECT_EQ(columns->toPlainText(), "NMFILIAL|Nome");
    // On reading back, spaces around the field and the caption are trimmed, blank lines are
    // skipped, and a line without "|" gives an empty caption.
    columns->setPlainText(QStringLiteral(" CDFILIAL | Código \n\nNMFILIAL"));
    designer.findChild<QLineEdit*>(QStringLiteral("edtTitulo"))
        ->setText(QStringLiteral(" Filiais "));
    const ReportLayout read = designer.layout();
    EXPECT_EQ(read.title, "Filiais");
    EXPECT_EQ(read.sql, kOneBranch.sql);
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(read.columns[0].field, "CDFILIAL");
    EXPECT_EQ(read.columns[0].caption, "Código");
    EXPECT_EQ(read.columns[1].field, "NMFILIAL");
    EXPECT_EQ(read.columns[1].caption, "");

    // A blank title is refused with a warning and the dialog stays open.
    designer.findChild<QLineEdit*>(QStringLiteral("edtTitulo"))->clear();
    // Accepting with a blank title leaves the result Rejected, so the dialog is not closed, and
    // shows one warning.
    designer.accept();
    EXPECT_EQ(designer.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs->messages(), QStringList{"Informe o título do relatório."});
}

// Names are matched without regard to case and reported in upper case, each once. Names inside
// single or double quotes are skipped, as are "::" casts and a colon followed by a digit.
TEST(ReportParameterNames, AreTheNamedParametersOnceEachOutsideQuotesAndCasts) {
    const struct {
        const char* sql;
        QStringList names;
    } cases[] = {
        {"SELECT 1", {}},
        {"WHERE A = :p_cdfilial OR :P_TCDFILIAL = 'T' OR B = :P_CDFILIAL",
         {"P_CDFILIAL", "P_TCDFILIAL"}},
        {"WHERE A = ':NAO' AND B = \":NEM\" AND C = x::text AND D = :SIM", {"SIM"}},
        {"WHERE A = :_X1 AND B = :9", {"_X1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(reportParameterNames(c.sql), c.names) << c.sql;
}

}  // namespace
}  // namespace vnd::fw
