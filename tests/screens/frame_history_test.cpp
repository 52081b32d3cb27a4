// The "Histórico" action of the main screen against the real server: branch parameters changed
// through the screen show in the history dialog under their captions, with the operator's code
// and name and the workstation of the host, the dialog names the record, and the grid exports
// to CSV with the table and record of each row; a record set whose key has several
// fields, declared in another order than its table's key, finds the rows of its current row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "branch_fixture_support.h"
#include "screens/auxiliary/history/frm_historico.h"
#include "server/store/change_history.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

const QString kCaption = QStringLiteral("Nº. Dias p/ Cálculo da Média de Vendas");
// A field whose label is not tied to its edit.
const QString kClosingDay = QStringLiteral("Dia do Fechamento");

class FrameHistoryTest : public BranchFixture {
protected:
    // Alters the branch, types the value into the edit and confirms.
    void change(const QString& page, const QString& edit, const QString& value) {
        driver->goToTab(page);
        driver->click(QStringLiteral("sbtAlterar"));
        driver->type(edit, value);
        driver->click(QStringLiteral("sbtConfirmar"));
        driver->expectNoMessage();
    }
};

// The grid's cells of the row of one field, or none.
QStringList rowOf(const QTableWidget& grid, const QString& caption) {
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.item(row, 3)->text() != caption) continue;
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column) {
            cells << grid.item(row, column)->text();
        }
        return cells;
    }
    return {};
}

TEST_F(FrameHistoryTest, ChangedBranchParametersShowUnderTheirCaptionsWithTheOperator) {
    server.seed("INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('ADMIN', 'ADMINISTRADOR')");
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshGestaoVendas"));
    auto& history = driver->control<QToolButton>(QStringLiteral("sbtHistorico"));
    EXPECT_TRUE(history.isEnabled());
    driver->click(QStringLiteral("sbtAlterar"));
    EXPECT_FALSE(history.isEnabled()) << "no history while editing";
    driver->click(QStringLiteral("sbtCancelar"));
    change(QStringLiteral("tshGestaoVendas"), QStringLiteral("dbeNRDIASVENDA"),
           QStringLiteral("30"));
    change(QStringLiteral("tshDefPadroes"), QStringLiteral("dbeDiasFech"), QStringLiteral("15"));
    ASSERT_EQ(stored("SELECT NRDIASVENDA FROM PARAVEND WHERE CDFILIAL = '0001'"), "30");
    ASSERT_TRUE(history.isEnabled());

    TempDirectory dir;
    const QString csv = QString::fromStdString((dir.path() / "historico.csv").string());
    dialogs->answerSaveFile(csv);
    bool seen = false;
    ScreenDriver::onNextModal([&](QWidget& window) {
        auto& dialog = dynamic_cast<auxiliary::TfrmHistorico&>(window);
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral("Histórico de Alterações - Parâmetros de Vendas da Filial - "
                                 "Filial 0001 - MATRIZ"));
        const QStringList row = rowOf(*dialog.grdHistorico, kCaption);
        ASSERT_EQ(row.size(), 6) << "no row of the field";
        EXPECT_EQ(row.mid(1), (QStringList{QStringLiteral("ADMIN - ADMINISTRADOR"),
                                           QStringLiteral("estacao-teste"), kCaption, QString(),
                                           QStringLiteral("30")}));
        EXPECT_FALSE(row[0].isEmpty());
        EXPECT_EQ(rowOf(*dialog.grdHistorico, kClosingDay).value(5), QStringLiteral("15"));
        EXPECT_GE(dialog.cbxCampo->findText(kClosingDay), 0);

        // The field filter keeps its rows only; the export writes what the grid shows.
        dialog.cbxCampo->setCurrentText(kCaption);
        dialog.btnFiltrar->click();
        EXPECT_EQ(dialog.grdHistorico->rowCount(), 1);
        dialog.btnExportar->click();
        seen = true;
    });
    // Ctrl+H on the screen opens the history of the current branch.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &driver->screen(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(seen);

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with its byte-order mark";
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);  // header, the row, and nothing after the last line break
    EXPECT_EQ(lines[0], QStringLiteral("Tabela;Registro;Data/Hora;Operador;Estação;Campo;"
                                       "Valor anterior;Valor novo"));
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("Parâmetros de Vendas da Filial;Filial 0001 - MATRIZ;")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";ADMIN - ADMINISTRADOR;estacao-teste;") +
                                  kCaption + QStringLiteral(";;30")))
        << lines[1].toStdString();
}

TEST_F(FrameHistoryTest, AKeyOfSeveralFieldsInAnotherOrderThanTheTablesFindsTheRowsOfItsRow) {
    // Cash registers are keyed (CDFILIAL, CDCAIXA): the saves write the history under that order.
    const auto written = [](const char* branch, const char* code) {
        return server::historyKey({Value(std::string(branch)), Value(std::string(code))});
    };
    server.seed(
        "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
        "DSCHAVE, NMCOLUNA, DSVALORANTERIOR, DSVALORNOVO) VALUES "
        "('2026-03-02T10:00:00', 'ADMIN', 'caixa-01', 'setCAIXA', 'CAIXA', '" +
        written("0001", "002") +
        "', 'NMCAIXA', 'Caixa 2', 'Caixa Dois'), "
        "('2026-03-02T11:00:00', 'ADMIN', 'caixa-01', 'setCAIXA', 'CAIXA', '" +
        written("0002", "001") +
        "', 'NMCAIXA', 'Caixa 1', 'Trocado'), "
        "('2026-03-02T12:00:00', 'ADMIN', 'caixa-01', 'setCAIXA', 'CAIXA', '" +
        written("0001", "001") + "', 'NMCAIXA', 'Caixa 1', 'Outro caixa')");
    openScreen();
    // A record set of a later area: its fields and its key in another order than the table's.
    RecordSet& registers = screen->data().addRecordSet(QStringLiteral("cdsCAIXA"));
    registers.loadFromPacket({.fields = {{"CDCAIXA", FieldType::String, 3},
                                         {"CDFILIAL", FieldType::String, 4},
                                         {"NMCAIXA", FieldType::String, 30}},
                              .rows = {{std::string("001"), std::string("0001"), Value{}},
                                       {std::string("002"), std::string("0001"), Value{}},
                                       {std::string("001"), std::string("0002"), Value{}}}});
    registers.setKeyFields({"CDCAIXA", "CDFILIAL"});
    screen->declarations().recordSet(registers,
                                     {.toolbar = screens::kEditedList, .history = "CAIXA"});
    screen->dtsPadrao.setRecordSet(&registers);
    ASSERT_TRUE(registers.locate("CDCAIXA;CDFILIAL", {std::string("002"), std::string("0001")}));

    QStringList newValues;
    ScreenDriver::onNextModal([&](QWidget& window) {
        const QTableWidget& grid = *dynamic_cast<auxiliary::TfrmHistorico&>(window).grdHistorico;
        for (int row = 0; row < grid.rowCount(); ++row) newValues << grid.item(row, 5)->text();
    });
    driver->click(QStringLiteral("sbtHistorico"));
    driver->expectNoMessage();
    EXPECT_EQ(newValues, QStringList{QStringLiteral("Caixa Dois")});
}

}  // namespace
}  // namespace vnd::testing
