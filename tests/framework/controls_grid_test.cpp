// The grid's model over a record set (display translations, read-only columns, edits only on
// the row being edited), the grid following the record set, and the search button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QtTest/QTest>
#include <memory>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/screen_rules.h"
#include "framework/core/model_roles.h"
#include "framework/core/scripted_dialogs.h"
#include "gateway/abort.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;
using test_support::ensureApplication;

// Checks DataGrid and its RecordSetModel over a record set, plus the TBtnPesquisa search button.
// productPacket gives three products whose IDPESAPROD flag is S, N and null; ProductGrid gives
// that flag display and input translations, loads the packet, links set to source to grid and sets
// three columns. Tests drive the model through model() and cell() and the grid through
// setCurrentIndex, checking that edits, moves and exit handlers keep grid and record set in step.
// SectorSearch reloads its record set from rows on every click and records what OnAfterPesq
// reports.
DataPacket productPacket() {
    return DataPacket{{{"CDPRODUTO", FieldType::String, 10},
                       {"NMPRODUTO", FieldType::String, 30},
                       {"IDPESAPROD", FieldType::String, 1}},
                      {{std::string("0000000001"), std::string("Café"), std::string("S")},
                       {std::string("0000000002"), std::string("Pão"), std::string("N")},
                       {std::string("0000000003"), std::string("Suco"), Value{}}}};
}

class ProductGrid : public ::testing::Test {
protected:
    void SetUp() override {
        setDialogs(dialogs);
        FieldProperties& weighed = set.fieldProperties("IDPESAPROD");
        // S shows as Sim and every other value, the null of the third row included, as Não.
        weighed.displayTranslation = [](const Value& v) {
            return v == Value{std::string("S")} ? std::string("Sim") : std::string("Não");
        };
        // Typed Sim is stored as S and any other text as N.
        weighed.inputTranslation = [](std::string_view typed) {
            return Value{std::string(typed == "Sim" ? "S" : "N")};
        };
        set.loadFromPacket(productPacket());
        source.setRecordSet(&set);
        grid.setDataSource(&source);
        // The code column is read-only, and the flag's pick list gives its cells a combo box
        // editor, as the click test below expects.
        grid.setColumns({{.field = "CDPRODUTO", .title = "Código", .readOnly = true},
                         {.field = "NMPRODUTO"},
                         {.field = "IDPESAPROD", .pickList = {"Sim", "Não"}}});
    }

    // The display role returns the translated text, the edit role the stored value.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) {
        return model().index(row, column).data(role);
    }
    RecordSetModel& model() { return grid.recordSetModel(); }

    Application application;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    RecordSet set{"cdsPRODUTO"};
    DataSource source;
    DataGrid grid;
};

TEST_F(ProductGrid, ShowsDisplayTranslationsAndStoredValues) {
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().headerData(0, Qt::Horizontal, Qt::DisplayRole), "Código");
    // A column without a title shows its field's caption.
    EXPECT_EQ(model().headerData(2, Qt::Horizontal, Qt::DisplayRole), "Pesa");
    EXPECT_EQ(model().headerData(0, Qt::Horizontal, FieldNameRole), "CDPRODUTO");
    EXPECT_EQ(cell(0, 2), "Sim");
    EXPECT_EQ(cell(0, 2, Qt::EditRole), "S");
    EXPECT_EQ(cell(1, 2), "Não");
    EXPECT_EQ(cell(2, 2), "Não") << "a value outside the table";
    // The lookup ignores case: nmproduto finds column 1.
    EXPECT_EQ(fieldColumn(model(), QStringLiteral("nmproduto")), 1);
}

TEST_F(ProductGrid, EditsOnlyTheEditedRowAndNeverReadOnlyColumns) {
    for (int column = 0; column < 3; ++column) {
        // While the set browses, no cell is editable and setData is refused.
        EXPECT_FALSE(model().flags(model().index(0, column)) & Qt::ItemIsEditable) << "browse";
    }
    EXPECT_FALSE(model().setData(model().index(0, 1), QStringLiteral("Chá"), Qt::EditRole));
    EXPECT_EQ(set.state(), RecordSetState::Browse) << "the grid never starts an edit";

    // Once editing, setData refuses the read-only code column and any row but the current row 0.
    set.edit();
    EXPECT_FALSE(model().setData(model().index(0, 0), QStringLiteral("9"), Qt::EditRole));
    EXPECT_FALSE(model().setData(model().index(1, 1), QStringLiteral("Chá"), Qt::EditRole))
        << "not the current row";
    EXPECT_TRUE(model().setData(model().index(0, 1), QStringLiteral("Chá"), Qt::EditRole));
    // Não goes through the input translation and is stored as N after post.
    EXPECT_TRUE(model().setData(model().index(0, 2), QStringLiteral("Não"), Qt::EditRole));
    EXPECT_EQ(cell(0, 1), "Chá") << "the row being typed";
    set.post();
    EXPECT_EQ(set.valueAt(0, 0), Value{std::string("0000000001")});
    EXPECT_EQ(set.valueAt(0, 1), Value{std::string("Chá")});
    EXPECT_EQ(set.valueAt(0, 2), Value{std::string("N")});

    set.edit();
    grid.setColumnReadOnly(QStringLiteral("NMPRODUTO"), true);
    EXPECT_FALSE(model().flags(model().index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(ProductGrid, AValueTheFieldRefusesIsShownAndNotStored) {
    set.edit();
    // 31 characters overflow the 30-character name field, so the value is refused, one message is
    // shown and Café stays.
    EXPECT_FALSE(model().setData(model().index(0, 1), QString(31, QLatin1Char('x')), Qt::EditRole));
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(set.field("NMPRODUTO").asString(), "Café");
}

TEST_F(ProductGrid, SelectionAndCurrentRowFollowEachOther) {
    // Moving the record set moves the grid's current row, and setting the grid's current cell
    // moves the set's row.
    set.moveTo(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(model().index(1, 1));
    EXPECT_EQ(set.currentRow(), 1);
    EXPECT_EQ(grid.currentField(), "NMPRODUTO");
}

TEST_F(ProductGrid, TextColumnsTakeTheWidthOfTheirFieldAndKeepAWidthTheUserSets) {
    const int charWidth = grid.fontMetrics().averageCharWidth();
    // Widths come from field sizes: 30 average characters for the name, less for the 10-character
    // code, and at least the header's hint for the one-character flag.
    EXPECT_GE(grid.columnWidth(1), 30 * charWidth) << "a name of 30 characters is not cut";
    EXPECT_LT(grid.columnWidth(0), grid.columnWidth(1));
    EXPECT_GE(grid.columnWidth(2), grid.horizontalHeader()->sectionSizeHint(2))
        << "a one-character flag keeps room for its title";

    // A width set by hand survives a reload of the packet.
    grid.setColumnWidth(1, 50);
    set.loadFromPacket(productPacket());
    EXPECT_EQ(grid.columnWidth(1), 50);
}

TEST_F(ProductGrid, AMoveTheRecordSetRefusesPutsTheSelectionBack) {
    // Moving off the edited row runs beforePost, which throws, so the set stays on row 0, the
    // grid's selection goes back and the message is shown.
    set.events().beforePost = [](RecordSet&) { throw std::runtime_error("Produto inválido."); };
    set.edit();
    set.field("NMPRODUTO").setString("Chá");
    grid.setCurrentIndex(model().index(1, 0));
    EXPECT_EQ(set.currentRow(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(dialogs->messages(), QStringList{"Produto inválido."});
}

TEST_F(ProductGrid, LeavingAColumnRunsItsExitHandlerAndAFailureKeepsTheCell) {
    QStringList left;
    bool refuse = false;
    grid.setColumnExitHandler([&](const QString& field) {
        left << field;
        if (refuse) throw std::runtime_error("Código inválido.");
    });
    // The handler gets the field of the column left: moving from code to name reports CDPRODUTO,
    // then from name to flag NMPRODUTO.
    grid.setCurrentIndex(model().index(0, 1));
    grid.setCurrentIndex(model().index(0, 2));
    EXPECT_EQ(left, (QStringList{"CDPRODUTO", "NMPRODUTO"}));
    grid.setCurrentIndex(model().index(1, 2));
    EXPECT_EQ(left.size(), 2) << "a row change in the same column leaves no column";
    EXPECT_EQ(set.currentRow(), 1);

    refuse = true;
    // The handler now throws, so the cell left stays current and the set stays on row 1.
    grid.setCurrentIndex(model().index(2, 0));
    EXPECT_EQ(grid.currentIndex(), model().index(1, 2)) << "the cell left stays current";
    EXPECT_EQ(set.currentRow(), 1) << "the record set does not move either";
    EXPECT_EQ(dialogs->messages(), QStringList{"Código inválido."});

    // A handler that focuses another column before throwing keeps that column current.
    grid.setColumnExitHandler([&](const QString&) {
        grid.focusField(QStringLiteral("CDPRODUTO"));
        throw std::runtime_error("Volte ao código.");
    });
    grid.setCurrentIndex(model().index(1, 1));
    EXPECT_EQ(grid.currentField(), "CDPRODUTO") << "the column the handler focused";
}

// A click on another cell while a cell editor has the focus writes the editor's text and makes
// the clicked cell current: the grid taking the focus from its editor is no container passing
// it back (focus_handlers.h), which would hide the focused editor and move on to the next cell.
TEST_F(ProductGrid, AClickOnAnotherCellWhileEditingMakesThatCellCurrent) {
    // An enter handler on the grid makes the focus moves watched, as on a real screen.
    onEnter(&grid, [] {});  // the screen's focus moves are watched, as in every screen
    grid.resize(600, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    set.edit();
    grid.setCurrentIndex(model().index(0, 2));
    grid.setFocus();
    grid.edit(grid.currentIndex());
    QApplication::processEvents();
    ASSERT_TRUE(grid.editingCell());
    // The pick-list column's editor is a combo box holding the focus.
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Não")));

    // Clicking another cell writes the editor's choice, ends the editing and makes the clicked
    // cell current.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.visualRect(model().index(0, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(grid.currentField(), "NMPRODUTO");
    EXPECT_FALSE(grid.editingCell());
    EXPECT_EQ(set.field("IDPESAPROD").asString(), "N") << "the editor's choice is written";
}

// A rule failing on a field that only a grid shows focuses the field's column on the current
// row, or the column that shows the field for it.
TEST_F(ProductGrid, ARuleFailureFocusesTheColumnOfItsField) {
    const struct {
        const char* field;
        const char* column;
    } cases[] = {{"NMPRODUTO", "NMPRODUTO"}, {"CDPRODUTO", "CDPRODUTO"}, {"CDFILIAL", "NMPRODUTO"}};
    const rules::RuleMessages messages("NOME|Nome inválido.\n");
    set.moveTo(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case starts from the flag column on row 1, so the move to the expected column can
        // be seen.
        grid.setCurrentIndex(model().index(1, 2));
        const std::string field = c.field;
        // A single rule with message key NOME always fails on the case's field.
        ScreenRules rules(set, QStringLiteral("cdsPRODUTO"), &grid, &grid,
                          {{"name",
                            {},
                            {"NOME"},
                            [field](rules::RuleRow&) {
                                return std::optional<rules::RuleFailure>{{field, "NOME", {}}};
                            }}},
                          messages);
        // CDFILIAL has no column of its own, so its failures focus the name column.
        rules.focusColumnsOf(&grid, {{"CDFILIAL", QStringLiteral("NMPRODUTO")}});
        // run shows the rule's message and throws Abort, moving the current cell to the column
        // while the row stays 1.
        EXPECT_THROW(rules.run(), Abort);
        EXPECT_EQ(grid.currentField(), c.column);
        EXPECT_EQ(grid.currentIndex().row(), 1);
    }
    // One message for each of the three cases.
    EXPECT_EQ(dialogs->messages().size(), 3);
}

class SectorSearch : public ::testing::Test {
protected:
    void SetUp() override {
        setDialogs(dialogs);
        source.setRecordSet(&sectors);
        button.setTitle(QStringLiteral("Setor"));
        button.setEmptyError(QStringLiteral("Nenhum setor cadastrado."));
        button.setList(&list);
        // Each click reloads the list from rows, so a test sets rows before clicking.
        button.OnBeforePesq = [this](bool&) {
            sectors.loadFromPacket(DataPacket{
                {{"CDSETOR", FieldType::String, 4}, {"NMSETOR", FieldType::String, 30}}, rows});
        };
        button.OnAfterPesq = [this](int row) {
            pickedRow = row;
            pickedCode = sectors.field("CDSETOR").asString();
        };
    }

    Application application;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    RecordSet sectors{"cdsSetor"};
    DataSource source;
    RecordSetModel list{&source};
    TBtnPesquisa button;
    std::vector<Row> rows;
    int pickedRow = -1;
    std::string pickedCode;
};

TEST_F(SectorSearch, APickRunsOnAfterPesqWithThePickedRowCurrent) {
    rows = {{std::string("0001"), std::string("Bar")},
            {std::string("0002"), std::string("Cozinha")}};
    // The scripted list picks the row whose CDSETOR is 0002; OnAfterPesq gets row 1 with that
    // record current.
    dialogs->pickRow(QStringLiteral("CDSETOR"), QStringLiteral("0002"));
    button.click();
    EXPECT_EQ(pickedRow, 1);
    EXPECT_EQ(pickedCode, "0002");
    // The button never takes the focus.
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST_F(SectorSearch, TheListIsTitledByTheTitleElseByTheToolTip) {
    struct Case {
        QString title;
        QString toolTip;
        QString shown;
    };
    rows = {{std::string("0001"), std::string("Bar")}};
    for (const Case& c : {Case{"Setor", "Pesquisar setores", "Setor"},
                          Case{"", "Setor de produção", "Setor de produção"}}) {
        dialogs->clearRecord();
        button.setTitle(c.title);
        button.setToolTip(c.toolTip);
        // The list is cancelled, so only the list shown and its title are checked.
        dialogs->cancel(ScriptedDialogs::Kind::SearchList);
        button.click();
        ASSERT_EQ(dialogs->shown().size(), 1u);
        EXPECT_EQ(dialogs->shown().front().kind, ScriptedDialogs::Kind::SearchList);
        EXPECT_EQ(dialogs->shown().front().text, c.shown);
    }
}

TEST_F(SectorSearch, AnEmptyListShowsTheEmptyErrorAndACancelPicksNothing) {
    // rows is still empty, so the click shows the empty error instead of a list.
    button.click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Nenhum setor cadastrado."});
    rows = {{std::string("0001"), std::string("Bar")}};
    dialogs->cancel(ScriptedDialogs::Kind::SearchList);
    button.click();
    // A cancelled list does not run OnAfterPesq, so pickedRow keeps -1.
    EXPECT_EQ(pickedRow, -1);
}

}  // namespace
}  // namespace vnd::fw
