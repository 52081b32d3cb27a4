/*
 * Drives the Qt dialogs under the offscreen platform. The tests cover message boxes, the search
 * list and multi-select dialogs over a three-branch model, connection string parsing and
 * composing, and the connection string editor. A modal dialog is operated by a zero-delay timer
 * that fires once the dialog's own event loop runs. The QtDialogs call then returns what the
 * dialog ended with.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "framework/core/connection_string.h"
#include "framework/core/connection_string_dialog.h"
#include "framework/core/model_roles.h"
#include "framework/core/multi_select_dialog.h"
#include "framework/core/qt_dialogs.h"
#include "framework/core/search_list_dialog.h"

using namespace vnd::fw;

namespace {

class CoreQtDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The platform must be chosen before the QApplication is built. The application and its
        // argc and argv are static because Qt allows one application per process and needs its
        // arguments to outlive it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "core_qt_dialogs_test";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    void SetUp() override {
        branches.setColumnCount(2);
        // Field names are stored under FieldNameRole, not as display headers.
        branches.setHeaderData(0, Qt::Horizontal, "CDFILIAL", FieldNameRole);
        branches.setHeaderData(1, Qt::Horizontal, "NMFILIAL", FieldNameRole);
        for (const auto& [code, name] :
             {std::pair{"0001", "Filial Praia"}, std::pair{"0002", "Filial Centro"},
              std::pair{"0003", "Filial Serra"}}) {
            branches.appendRow({new QStandardItem(code), new QStandardItem(name)});
        }
    }

    // Runs `act` on the modal dialog once it is shown.
    template <typename Dialog>
    static void whenShown(std::function<void(Dialog&)> act) {
        // A zero timeout queues the action, which runs only when the modal dialog's event loop
        // starts. At that point activeModalWidget is the dialog. A failed ASSERT leaves only the
        // lambda.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }

    QStandardItemModel branches;
};

}  // namespace

TEST_F(CoreQtDialogs, MessageBoxReturnsTheButtonClicked) {
    struct Case {
        QString caption;
        ModalResult result;
    };
    for (const Case& c : {Case{"Sim", mrYes}, Case{"Não", mrNo}}) {
        whenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Confirma exclusão?");
            for (QAbstractButton* button : box.buttons()) {
                // Buttons are found by their Portuguese captions, and only one matches each case.
                if (button->text() == c.caption) button->click();
            }
        });
        EXPECT_EQ(
            QtDialogs().message("Confirma exclusão?", DialogType::Confirmation, mbYes | mbNo, 0),
            c.result);
    }
}

// A box says its kind in its title and nothing else, so a short box still reads it whole.
TEST_F(CoreQtDialogs, MessageBoxIsTitledByItsKindAlone) {
    struct Case {
        DialogType type;
        QString title;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{DialogType::Error, "Erro", QMessageBox::Critical},
                          Case{DialogType::Warning, "Aviso", QMessageBox::Warning},
                          Case{DialogType::Information, "Informação", QMessageBox::Information},
                          Case{DialogType::Confirmation, "Confirmação", QMessageBox::Question},
                          Case{DialogType::About, "Sobre", QMessageBox::Information}}) {
        SCOPED_TRACE(c.title.toStdString());
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            icon = box.icon();
            // Each box here is shown with mbOK alone, so its first button is the only one and
            // closes it.
            box.buttons().front()->click();
        });
        QtDialogs().message("Dia inválido.", c.type, mbOK, 0);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(icon, c.icon);
    }
}

TEST_F(CoreQtDialogs, SearchListFiltersAsTheUserTypes) {
    SearchListDialog simple(branches, "Filial", SearchStyle::Simple);
    // The filter matches regardless of case. currentRow reports the row in the source model, so
    // the one remaining match is 2, not 0.
    EXPECT_EQ(simple.currentRow(), 0);
    simple.filterEdit()->setText("serra");
    EXPECT_EQ(simple.view()->model()->rowCount(), 1);
    EXPECT_EQ(simple.currentRow(), 2);
    simple.filterEdit()->setText("nada");
    // When nothing matches, no row is current.
    EXPECT_EQ(simple.currentRow(), std::nullopt);

    SearchListDialog extended(branches, "Filial", SearchStyle::Extended);
    ASSERT_NE(extended.columnChooser(), nullptr);
    // The extended style also searches the code column, so 0002 finds row 1.
    extended.filterEdit()->setText("0002");
    EXPECT_EQ(extended.currentRow(), 1);
    extended.columnChooser()->setCurrentIndex(2);  // "NMFILIAL" only
    // The code 0002 does not appear among the names, so the match is lost.
    EXPECT_EQ(extended.currentRow(), std::nullopt);
}

TEST_F(CoreQtDialogs, SearchListPicksTheRowChosen) {
    whenShown<SearchListDialog>([](SearchListDialog& dialog) {
        dialog.filterEdit()->setText("centro");
        dialog.accept();
    });
    // Accepting returns the source row of the filtered match, which is Filial Centro at row 1.
    EXPECT_EQ(QtDialogs().searchList(branches, "Filial", SearchStyle::Simple), 1);
    whenShown<SearchListDialog>([](SearchListDialog& dialog) { dialog.reject(); });
    // Rejecting returns no row.
    EXPECT_EQ(QtDialogs().searchList(branches, "Filial", SearchStyle::Simple), std::nullopt);
}

TEST_F(CoreQtDialogs, MultiSelectKeepsMarksHiddenByTheFilter) {
    MultiSelectDialog dialog(branches, "Filiais");
    // toggleShownRow counts rows as currently shown. With no filter, shown row 2 is source row 2.
    dialog.toggleShownRow(2);
    dialog.filterEdit()->setText("centro");
    // Only the one shown row 1 is marked, and the hidden mark on row 2 stays.
    dialog.markAllShown();
    EXPECT_EQ(dialog.markedRows(), std::vector<int>({1, 2}));
    dialog.filterEdit()->clear();
    // After the filter is cleared, shown row 1 is source row 1 again, and toggling it removes its
    // mark.
    dialog.toggleShownRow(1);
    EXPECT_EQ(dialog.markedRows(), std::vector<int>({2}));
    dialog.unmarkAll();
    EXPECT_TRUE(dialog.markedRows().empty());

    whenShown<MultiSelectDialog>([](MultiSelectDialog& shown) {
        shown.toggleShownRow(0);
        shown.toggleShownRow(2);
        shown.accept();
    });
    // The accepted marks come back as source rows in ascending order.
    EXPECT_EQ(QtDialogs().multiSelectList(branches, "Filiais"), std::vector<int>({0, 2}));
}

TEST(CoreConnectionString, ParsesAndComposesPairs) {
    struct Case {
        QString text;
        ConnectionPairs pairs;
        QString composed;
    };
    for (const Case& c : {
             // Spaces around a value are trimmed, while a space inside a key such as Data Source
             // is kept.
             Case{"Provider=SQLOLEDB.1;Data Source=srv ; Password=s3",
                  {{"Provider", "SQLOLEDB.1"}, {"Data Source", "srv"}, {"Password", "s3"}},
                  "Provider=SQLOLEDB.1;Data Source=srv;Password=s3"},
             Case{"A=\"x;y\";B='it''s';C=\"a \"\"q\"\"\"",
                  {{"A", "x;y"}, {"B", "it's"}, {"C", "a \"q\""}},
                  "A=\"x;y\";B=it's;C=\"a \"\"q\"\"\""},
             Case{";;Integrated Security;X=;",
                  {{"Integrated Security", ""}, {"X", ""}},
                  "Integrated Security=;X="},
             Case{"", {}, ""},
         }) {
        EXPECT_EQ(parseConnectionString(c.text), c.pairs) << c.text.toStdString();
        EXPECT_EQ(composeConnectionString(c.pairs), c.composed) << c.text.toStdString();
        // Parsing the composed text must give back the same pairs.
        EXPECT_EQ(parseConnectionString(composeConnectionString(c.pairs)), c.pairs);
    }
}

TEST_F(CoreQtDialogs, DataLinkDialogEditsFieldByFieldAndAsText) {
    ConnectionStringDialog dialog("Provider=X;Password=old");
    ASSERT_EQ(dialog.fieldTable()->rowCount(), 2);
    // Editing row 1's value to include ';' makes the composed string quote it.
    dialog.fieldTable()->item(1, 1)->setText("n;ew");
    EXPECT_EQ(dialog.connectionString(), "Provider=X;Password=\"n;ew\"");

    // Switching to the text page fills it from the field table. Editing the text and switching
    // back rebuilds the table from it.
    dialog.pages()->setCurrentIndex(1);
    EXPECT_EQ(dialog.rawEdit()->toPlainText(), "Provider=X;Password=\"n;ew\"");
    dialog.rawEdit()->setPlainText("Provider=Y;User ID=ana");
    EXPECT_EQ(dialog.connectionString(), "Provider=Y;User ID=ana");
    dialog.pages()->setCurrentIndex(0);
    ASSERT_EQ(dialog.fieldTable()->rowCount(), 2);
    EXPECT_EQ(dialog.fieldTable()->item(1, 0)->text(), "User ID");

    whenShown<ConnectionStringDialog>([](ConnectionStringDialog& shown) {
        shown.fieldTable()->item(0, 1)->setText("Z");
        shown.accept();
    });
    // Accepting returns the string as edited in the field table.
    EXPECT_EQ(QtDialogs().editConnectionString("Provider=X"), "Provider=Z");
}
