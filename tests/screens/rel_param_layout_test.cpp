// The parameter report's definition file outside the screen: the desktop installs it into a
// report folder without one and never over the user's, an older table layout still loads, and
// the designer reads back every attribute of a record layout and refuses a column line it
// cannot read, naming it.

#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <cstdlib>

#include "framework/screens/report_designer_dialog.h"
#include "framework/screens/shipped_reports.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {
namespace {

// The shipped definitions are read from screens/auxiliary/relparam under the source tree named by
// VND_SOURCE_DIR. Without that variable the path is taken from the working directory.
QString shippedFolder() {
    const char* root = std::getenv("VND_SOURCE_DIR");
    return QString::fromUtf8(root ? root : ".") + QStringLiteral("/screens/auxiliary/relparam");
}

// When the file can't be opened, this records a failure naming the path but still returns, so the
// caller's comparison also runs.
QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The first install into a folder that doesn't exist yet reports the one code installed and copies
// the shipped file byte for byte. After the file is overwritten, a second install reports nothing,
// and load still reads the user's single layout.
TEST(RelParamInstall, AnEmptyFolderGetsTheShippedFileAndAnEditedFileIsKept) {
    TempDirectory home;
    const QString folder = QString::fromStdString(home.path().string()) + QStringLiteral("/relatorios");
    const QString installed = fw::ReportDefinition::filePath(folder, QStringLiteral("Vnd086"));

    EXPECT_EQ(fw::installShippedReports(shippedFolder(), folder), QStringList{"Vnd086"});
    EXPECT_EQ(contents(installed), contents(shippedFolder() + QStringLiteral("/Vnd086.json")));

    QFile edited(installed);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write(R"({"code": "Vnd086", "layouts": [{"title": "Minha", "sql": "SELECT 1"}]})");
    edited.close();
    EXPECT_TRUE(fw::installShippedReports(shippedFolder(), folder).isEmpty());
    const auto kept = fw::ReportDefinition::load(folder, QStringLiteral("Vnd086"));
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->layouts.size(), 1u);
    EXPECT_EQ(kept->layouts[0].title, "Minha");
    // The written file gives its layout no kind, and that layout must load as a table layout.
    EXPECT_EQ(kept->layouts[0].kind, fw::ReportKind::Table);  // a file without kinds
}

class RelParamDesignerTest : public ScreenFixture {};

// Opening the designer on each shipped layout and reading it back must give an equal layout, so
// every attribute survives the trip through the dialog's controls.
TEST_F(RelParamDesignerTest, ReadsBackEveryShippedLayoutUnchanged) {
    const auto shipped = fw::ReportDefinition::load(shippedFolder(), QStringLiteral("Vnd086"));
    ASSERT_TRUE(shipped.has_value());
    for (const fw::ReportLayout& layout : shipped->layouts) {
        SCOPED_TRACE(layout.title.toStdString());
        fw::ReportDesignerDialog designer(layout);
        EXPECT_TRUE(designer.layout() == layout);
    }
}

TEST_F(RelParamDesignerTest, RefusesAColumnLineItCannotReadNamingIt) {
    const struct {
        const char* lines;
        const char* message;
    } cases[] = {
        {"CDFILIAL|Filial\nIDINTHOTEL|Hotel|formato=hora",
         "Linha 2 (IDINTHOTEL) das colunas: formato \"hora\" desconhecido."},
        {"DSSENHAAME|Senha|sigilo=sim",
         "Linha 1 (DSSENHAAME) das colunas: sigilo \"sim\" desconhecido."},
        {"IDINTHOTEL|Hotel|valores=S",
         "Linha 1 (IDINTHOTEL) das colunas: o valor \"S\" não é da forma código:texto."},
        {"IDINTHOTEL|Hotel|secao", "Linha 1 (IDINTHOTEL) das colunas: \"secao\" não é da forma "
                                   "nome=valor."},
        {"IDINTHOTEL|Hotel|cor=azul", "Linha 1 (IDINTHOTEL) das colunas: \"cor\" desconhecido."},
        {"\n|Sem campo", "Linha 2 (sem campo) das colunas: informe o campo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        fw::ReportDesignerDialog designer(
            fw::ReportLayout{.title = QStringLiteral("Parâmetros"), .sql = QStringLiteral("SELECT 1")});
        designer.findChild<QPlainTextEdit*>(QStringLiteral("memColunas"))
            ->setPlainText(QString::fromUtf8(c.lines));
        designer.accept();
        EXPECT_EQ(designer.result(), QDialog::Rejected);
        EXPECT_EQ(dialogs->messages(), QStringList{QString::fromUtf8(c.message)});
        // The recorded messages are cleared, so each case's single message is checked on its own.
        dialogs->clearRecord();
    }
}

}  // namespace
}  // namespace vnd::testing
