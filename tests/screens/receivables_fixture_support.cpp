/*
 * Seeds the server with the accounts, write-off types, series, payment types, fees and branch rows
 * that the receivables tests read. It also gives those tests helpers that reach a tab, pick a
 * payment type's row by its code, load a branch through the filter and type a fee into a grid
 * cell. Each helper moves the shared record sets' cursors, so a later check reads the row it left
 * current.
 */
#include "receivables_fixture_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QtTest/QTest>

namespace vnd::testing {
namespace {

// Walks the rows from the first and stops on the first row whose field equals the code. With no
// match the test fails and the cursor stays on the last row.
void moveTo(RecordSet& set, const char* field, const char* code) {
    for (int row = 0; row < set.rowCount(); ++row) {
        set.moveTo(row);
        if (set.field(field).asString() == code) return;
    }
    ADD_FAILURE() << "no row " << code;
}

}  // namespace

// Seeding here means each derived test starts from the same rows. Payment type 003 has three
// company-wide fees and two for branch 0001, 004 has none company-wide, and TIPORECEFIL holds
// 0001/003, 0001/005 and 0002/004.
ReceivablesFixture::ReceivablesFixture() {
    server.seed(
        "INSERT INTO CONTCORR (CDREDUCONT, DSCONTCORR) VALUES ('001', 'CAIXA GERAL'), "
        "('002', 'BANCO CENTRAL');"
        "INSERT INTO TIPOBAIXAREC (CDTPBAIXAREC, NMTPBAIXAREC) VALUES ('01', 'BAIXA DINHEIRO'), "
        "('02', 'BAIXA CARTAO');"
        "INSERT INTO TIPOCTRECEBER (CDTPCTRECEB, DSTPCTRECEB) VALUES ('000001', 'VENDAS');"
        "INSERT INTO TIPOAJRECEBER (CDAJUCTREC, DSAJUCTREC, IDAJUCTREC, IDTPAJRECEBER) VALUES "
        "('0001', 'ACRESCIMO', 'A', 'N'), ('0002', 'REDUCAO', 'D', 'N'), "
        "('0005', 'TAXA ADM', 'D', 'N');"
        "INSERT INTO FORMPGTO (CDFORMPGTO, NMFORMPGTO) VALUES ('01', 'DINHEIRO'), "
        "('03', 'CARTAO');"
        "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
        "('05', 'VENDA', 'S'), ('06', 'COMPRA', 'E');"
        "INSERT INTO SERIENF (CDEMPRESA, CDINSCESTA, CDINSCMUNI, CDSERIE, DSSERIE) VALUES "
        "('01', '110042490114', '1234567', '1', 'SERIE MATRIZ'), "
        "('01', '110042490115', '1234568', '2', 'SERIE CENTRO');"
        "INSERT INTO TIPORECE (CDTIPORECE, NMTIPORECE, IDTIPORECE, CDREDUCONT, CDTPBAIXAREC, "
        "VRTAXAADMI, IDGERAFIN, IDCONTAPREVCNC, IDBAIXAAUTCNC, IDCONSVRDEBCONS, IDGERABAIXAUTO) "
        "VALUES ('001', 'DINHEIRO', 'D', '001', '01', 0, 'S', 'N', 'N', 'N', 'N');"
        "INSERT INTO TIPORECE (CDTIPORECE, NMTIPORECE, IDTIPORECE, CDREDUCONT, CDTPBAIXAREC, "
        "CDTPCTRECEB, CDAJTXADMREC, VRTAXAADMI, IDGERAFIN, IDCONTAPREVCNC, IDBAIXAAUTCNC, "
        "IDCONSVRDEBCONS, IDGERABAIXAUTO) VALUES ('003', 'CARTAO CREDITO', 'C', '002', '02', "
        "'000001', '0005', 3.19, 'N', 'S', 'S', 'N', 'N');"
        "INSERT INTO TIPORECE (CDTIPORECE, NMTIPORECE, IDTIPORECE, VRTAXAADMI, IDGERAFIN, "
        "IDCONTAPREVCNC, IDBAIXAAUTCNC, IDCONSVRDEBCONS, IDGERABAIXAUTO) VALUES "
        "('004', 'CARTAO DEBITO', 'B', 0, 'N', 'N', 'N', 'N', 'N'), "
        "('005', 'PIX', 'P', 0, 'N', 'N', 'N', 'N', 'N');"
        "INSERT INTO TAXAADMPARC (CDTIPORECE, NUMPARCTAXA, VRPERCENTAXA) VALUES "
        "('003', 1, 1), ('003', 2, 1.5), ('003', 3, 2);"
        "INSERT INTO TIPORECEFIL (CDFILIAL, CDTIPORECE, VRTAXAADMFIL, CDREDUCONT, CDTPBAIXAREC, "
        "IDGERAFINFIL, IDCONTAREPVENDALO, IDBAIXAAUTCNC, IDCONSVRDEBCONS, IDGERABAIXAUTO) VALUES "
        "('0001', '003', 2.5, '002', '02', 'N', 'S', 'S', 'N', 'N'), "
        "('0001', '005', 0, NULL, NULL, 'S', 'N', 'N', 'N', 'N'), "
        "('0002', '004', 0, NULL, NULL, 'S', 'N', 'N', 'N', 'N');"
        "INSERT INTO TAXAADMPARCFIL (CDFILIAL, CDTIPORECE, NUMPARCTAXA, VRPERCENTAXA) VALUES "
        "('0001', '003', 1, 2), ('0001', '003', 2, 2.5)");
}

void ReceivablesFixture::openGeneral(const char* paymentType) {
    driver->goToTab(QStringLiteral("tshIntRecGeral"));
    moveTo(paymentTypes(), "CDTIPORECE", paymentType);
}

// Leaving the filter edit is what looks the branch up and loads it. The text goes in as given, so
// "2" reaches the screen unpadded.
void ReceivablesFixture::openBranchPanels(const QString& branch) {
    driver->goToTab(QStringLiteral("tshIntRecFilial"));
    driver->type(QStringLiteral("medFiltroFili"), branch);
    driver->leave();
}

void ReceivablesFixture::showBranchRow(const char* paymentType) {
    moveTo(branchRows(), "CDTIPORECE", paymentType);
}

void ReceivablesFixture::typeFee(const char* grid, const QString& text) {
    auto& view = driver->control<QAbstractItemView>(QString::fromLatin1(grid));
    driver->focus(QString::fromLatin1(grid));
    // With no current index the row is -1, so the cell of row 0 is taken instead.
    const int row = std::max(0, view.currentIndex().row());
    view.setCurrentIndex(view.model()->index(row, 1));
    // The first key starts the edit and opens the cell's editor, which takes the others.
    QTest::keyClicks(&view, text.left(1));
    // The editor opened by the first key holds the focus. A null here stops only this helper, not
    // the calling test.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
}

}  // namespace vnd::testing
