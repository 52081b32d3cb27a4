// The vnd-host program, run as a user runs it, against the real vnd-server over a demo
// database: the pictures of every page of the main screen, and the refused starts.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <memory>

#include "demo_server_support.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

// The outcome of one run of the host. `status` is the exit code of a normal exit, or -1 after a
// crash or kill.
struct Finished {
    int status = -1;
    QString out;
    QString errors;
};

class HostProgramTest : public ::testing::Test {
protected:
    // One server is shared by all tests of the suite. It is made before the first test and deleted
    // after the last.
    static void SetUpTestSuite() { server_ = new DemoServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Operator and branch are given zero-padded, as they are stored in the demo database.
    static QStringList demoArguments() {
        return {QStringLiteral("--server"),     server_->address(),
                QStringLiteral("--token-file"), server_->tokenFile(),
                QStringLiteral("--db"),         server_->databaseUrl(),
                QStringLiteral("--operator"),   QStringLiteral("000000000001"),
                QStringLiteral("--branch"),     QStringLiteral("0001")};
    }

    // The offscreen platform lets the host run with no display. After three minutes the host is
    // killed, and a failure is recorded. The output gathered so far is still returned.
    static Finished run(const QStringList& arguments) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(VND_HOST_PROGRAM), arguments);
        if (!host.waitForFinished(180000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "vnd-host não terminou";
        }
        return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                QString::fromUtf8(host.readAllStandardOutput()),
                QString::fromUtf8(host.readAllStandardError())};
    }

    static DemoServer* server_;
};

DemoServer* HostProgramTest::server_ = nullptr;

TEST_F(HostProgramTest, SnapshotWritesADistinctPictureOfEveryPage) {
    TempDirectory pictures;
    const QString dir = QString::fromStdString(pictures.path().string());
    // With --snapshot, the host writes its pictures into the folder, prints one written file path
    // per line on standard output, and ends.
    const Finished host = run(demoArguments() << QStringLiteral("--snapshot") << dir);
    ASSERT_EQ(host.status, 0) << host.errors.toStdString();

    const QStringList written = host.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(written.isEmpty());
    // The number of PNG files on disk must equal the number of paths printed.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files).size(), written.size());
    // The parameter report's screen, and the first page of each layout on an A4 sheet.
    const QString reportScreen = QDir(dir).filePath(QStringLiteral("frmRelParam.png"));
    const QStringList reportPages = {
        QDir(dir).filePath(QStringLiteral("frmRelParam-Parametros_da_Filial.png")),
        QDir(dir).filePath(QStringLiteral("frmRelParam-Parametros_de_Todas_as_Filiais.png"))};
    for (const QString& file : QStringList{reportScreen} + reportPages) {
        EXPECT_TRUE(written.contains(file)) << file.toStdString();
    }
    QSet<QByteArray> seen;
    for (const QString& file : written) {
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        if (reportPages.contains(file)) {
            // Report pages must have the proportions of a portrait A4 sheet: 297/210 ≈ 1.414,
            // within 0.01.
            EXPECT_NEAR(double(image.height()) / image.width(), 297.0 / 210.0, 0.01)
                << file.toStdString();
        } else if (file != reportScreen) {
            EXPECT_GE(image.width(), 900) << file.toStdString();
            EXPECT_GE(image.height(), 500) << file.toStdString();
        }
        QSet<QRgb> colours;
        // Samples every seventh pixel in both directions. Three colours or fewer means an almost
        // blank picture.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 3) << "imagem quase lisa: " << file.toStdString();
        // Compares the raw pixel buffers, so two pages rendered to identical pixels count as a
        // repeated picture.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()),
                               image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "imagem repetida: " << file.toStdString();
        seen.insert(bytes);
    }
}

TEST_F(HostProgramTest, RefusedStartsSayWhyAndEndWithAnError) {
    struct Case {
        QString option;
        QString value;
        QString text;
    };
    const QList<Case> cases{
        {"--operator", "777", "Operador 000000000777 não cadastrado."},
        {"--branch", "9999", "Filial 9999 não cadastrada."},
        {"--token-file", "/nao/existe/server.token", "Não foi possível ler o token de acesso"},
        {"--module", "/nao/existe/libvnd08600.so", "Não foi possível carregar o módulo"},
    };
    for (const Case& c : cases) {
        QStringList arguments = demoArguments();
        // An option already in demoArguments has its value replaced. Others, such as --module, are
        // appended.
        const qsizetype at = arguments.indexOf(c.option);
        if (at >= 0) {
            arguments[at + 1] = c.value;
        } else {
            arguments << c.option << c.value;
        }
        TempDirectory pictures;
        // --snapshot makes a start that succeeds end by itself with status 0, so a case that is
        // not refused fails quickly instead of waiting for the timeout.
        arguments << QStringLiteral("--snapshot")
                  << QString::fromStdString(pictures.path().string());
        const Finished host = run(arguments);
        // 1 is the exit status of a refused start.
        EXPECT_EQ(host.status, 1) << c.option.toStdString();
        EXPECT_TRUE(host.errors.contains(c.text)) << host.errors.toStdString();
    }
}

}  // namespace
}  // namespace vnd::testing
