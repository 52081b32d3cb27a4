/*
 * Builds the fixture shared by the general-parameter tests. The constructor seeds sellers,
 * parameter values and three banks, then opens the screen. The helpers read stored columns back as
 * text and click check boxes and radio buttons on their indicator.
 */
#include "general_fixture_support.h"

#include <QApplication>
#include <QtTest/QTest>

namespace vnd::testing {

GeneralFixture::GeneralFixture() {
    // The seed has to run before openScreen, because later seeds only reach the screen after a
    // reload. Seller 0090 matches CDVENDEDORDLV, so the name lookup finds it.
    server.seed(
        "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0007', 'ANA VENDEDORA');"
        "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0090', 'JOSE ENTREGAS');"
        "UPDATE PARAMGERAL SET IDCADPRODCMP = 'N', DSDIRDESTARQTC = 'C:\\TC\\', "
        "IDBLOQSEMIMP = 'S', CDVENDEDORDLV = '0090', IDVALIDAATEN = 'B', "
        "DSDIRARQXMLNFCE = 'C:\\NFCe\\', NRMINVENDALOEXT = 10, IDUTILTRANSAUTO = 'N', "
        "IDHRTRANSAUTO = 'H', IDUTILTRANSFISCO = 'N', DSSMTPSERVER = 'smtp.exemplo.com.br', "
        "DSEMAILFROM = 'cupom@exemplo.com.br', HRENVCUPOMEMAIL = '0100', "
        "DSDIRINSTALPHP = 'C:\\php\\', DSSMTPCRIPT = 'TLS';"
        "UPDATE PARAMFISCAL SET DSDIRARQMAG = 'C:\\Sintegra\\';"
        "UPDATE GERPARAMGERAL SET CDURLFIDONLINE = 'https://fidelidade.exemplo.com.br', "
        "IDSOLICTELGER = 'N';"
        "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('001', 'BANCO DO BRASIL S.A.');"
        "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('237', 'BANCO BRADESCO S.A.');"
        "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('341', 'ITAU UNIBANCO S.A.')");
    openScreen();
}

std::string GeneralFixture::storedParam(const char* column) {
    return stored(std::string("SELECT ") + column + " FROM PARAMGERAL");
}

void GeneralFixture::clickBox(const char* name) {
    QWidget& box = driver->control(QString::fromLatin1(name));
    // A disabled box is reported as a failure without stopping the test. The click still goes
    // through but has no effect.
    if (!box.isEnabled()) ADD_FAILURE() << name << " está desabilitado";
    // Clicking six pixels from the left edge at mid height lands on the indicator, however wide
    // the layout stretches the box.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box.height() / 2));
    // Lets the events queued by the click run before the caller inspects the box or its record.
    QApplication::processEvents();
}

}  // namespace vnd::testing
