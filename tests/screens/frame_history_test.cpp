// The "Histórico" action of the main screen against the real server: a branch parameter
// changed through the screen shows in the history dialog under its caption, with the operator
// and workstation of the host, and the grid exports to CSV.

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
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

const QString kCaption = QStringLiteral("Nº. Dias p/ Cálculo da Média de Vendas");

class FrameHistoryTest : public BranchFixture {};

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

TEST_F(FrameHistoryTest, ChangedBranchParameterShowsUnderItsCaptionWithTheOperator) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    driver->goToTab(QStringLiteral("tshGestaoVendas"));
    auto& history = driver->control<QToolButton>(QStringLiteral("sbtHistorico"));
    EXPECT_TRUE(history.isEnabled());
    driver->click(QStringLiteral("sbtAlterar"));
    EXPECT_FALSE(history.isEnabled()) << "no history while editing";
    driver->type(QStringLiteral("dbeNRDIASVENDA"), QStringLiteral("30"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    ASSERT_EQ(stored("SELECT NRDIASVENDA FROM PARAVEND WHERE CDFILIAL = '0001'"), "30");
    ASSERT_TRUE(history.isEnabled());

    TempDirectory dir;
    const QString csv = QString::fromStdString((dir.path() / "historico.csv").string());
    dialogs->answerSaveFile(csv);
    bool seen = false;
    ScreenDriver::onNextModal([&](QWidget& window) {
        auto& dialog = dynamic_cast<auxiliary::TfrmHistorico&>(window);
        const QStringList row = rowOf(*dialog.grdHistorico, kCaption);
        ASSERT_EQ(row.size(), 6) << "no row of the field";
        EXPECT_EQ(row.mid(1), (QStringList{QStringLiteral("ADMIN"), QStringLiteral("estacao-teste"),
                                           kCaption, QString(), QStringLiteral("30")}));
        EXPECT_FALSE(row[0].isEmpty());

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
    EXPECT_EQ(lines[0], QStringLiteral("Data/Hora;Operador;Estação;Campo;Valor anterior;"
                                       "Valor novo"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";ADMIN;estacao-teste;") + kCaption +
                                  QStringLiteral(";;30")))
        << lines[1].toStdString();
}

}  // namespace
}  // namespace vnd::testing
