// A user at the keyboard of the desktop host, with the real module and the real vnd-server over
// a demo database: opens "Parâmetros de Vendas" by its shortcut, changes a general parameter
// with F2, typing and Ctrl+Enter, and the new value is in the database. The host speaks
// Brazilian Portuguese: formats of numbers and dates, and the buttons of Qt's own dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdlib>
#include <memory>

#include "demo_server_support.h"
#include "framework/core/dialogs.h"
#include "framework/core/lookup_query.h"
#include "framework/core/scripted_dialogs.h"
#include "framework/core/wait_animation.h"
#include "framework/screens/padrao_grid.h"
#include "host/brazilian_locale.h"
#include "host/host_login.h"
#include "host/host_main_window.h"
#include "host/module_library.h"

namespace vnd::host {
namespace {

class HostKeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "vnd-host-test";
        static char* argv[] = {name, nullptr};
        // The application stays to the end of the process: Qt objects of the loaded module
        // outlive the suite.
        application_ = new QApplication(argc, argv);
        translated_ = useBrazilianPortuguese(*application_);
        server_ = new testing::DemoServer;
        module_ = new ModuleLibrary(QStringLiteral(VND_MODULE_LIBRARY));
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        fw::setDialogs(dialogs);
        fw::setWaitAnimation(dialogs);
        HostOptions options;
        options.serverHost = QStringLiteral("127.0.0.1");
        options.serverPort = server_->port();
        options.tokenFile = server_->tokenFile();
        options.databaseUrl = server_->databaseUrl();
        options.operatorCode = QStringLiteral("1");
        options.branchCode = QStringLiteral("1");
        options.cipherKey = QByteArrayLiteral("chave do teste do teclado");
        fw::setHostValues(login(options));
        window = std::make_unique<HostMainWindow>(*module_);
        window->resize(1366, 768);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        window->close();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::setDialogs(nullptr);
        fw::setWaitAnimation(nullptr);
    }

    // A key typed where the focus is, as the keyboard delivers it.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nenhum controle tem o foco";
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    static QString storedMinutes() {
        fw::TADOIBQuery query(QStringLiteral("SELECT NRMINVENDALOEXT FROM PARAMGERAL"),
                              server_->databaseUrl());
        query.Open();
        return query.FieldText(QStringLiteral("NRMINVENDALOEXT"));
    }

    QStringList errors() const {
        QStringList texts;
        for (const auto& shown : dialogs->shown()) {
            if (shown.kind == fw::ScriptedDialogs::Kind::Message &&
                shown.type != fw::DialogType::Information) {
                texts.append(shown.text);
            }
        }
        return texts;
    }

    static QApplication* application_;
    static bool translated_;
    static testing::DemoServer* server_;
    static ModuleLibrary* module_;
    std::shared_ptr<fw::ScriptedDialogs> dialogs = std::make_shared<fw::ScriptedDialogs>(
        [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    std::unique_ptr<HostMainWindow> window;
};

QApplication* HostKeyboardTest::application_ = nullptr;
bool HostKeyboardTest::translated_ = false;
testing::DemoServer* HostKeyboardTest::server_ = nullptr;
ModuleLibrary* HostKeyboardTest::module_ = nullptr;

TEST_F(HostKeyboardTest, ChangesAGeneralParameterWithTheKeyboardAndItIsStored) {
    const QString before = storedMinutes();
    const QString typed =
        before == QLatin1String("25") ? QStringLiteral("24") : QStringLiteral("25");

    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1) << errors().join('\n').toStdString();
    auto* screen =
        qobject_cast<fw::TfrmPadraoGrid*>(window->mdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(screen, nullptr);
    auto* minutes = screen->findChild<QLineEdit*>(QStringLiteral("dbeNRMINVENDALOEXP"));
    ASSERT_NE(minutes, nullptr);
    ASSERT_TRUE(minutes->isVisible()) << "a página Geral (1) não está à vista";

    // The user clicks into the edit, then works with the keyboard only.
    QTest::mouseClick(minutes, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), minutes);
    EXPECT_TRUE(minutes->isReadOnly()) << "a edição começa com Alterar";
    press(Qt::Key_F2);
    ASSERT_FALSE(minutes->isReadOnly()) << errors().join('\n').toStdString();
    press(Qt::Key_End);
    press(Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(minutes, typed);
    EXPECT_EQ(minutes->text(), typed);
    press(Qt::Key_Return, Qt::ControlModifier);

    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_TRUE(minutes->isReadOnly()) << "a confirmação volta à navegação";
    EXPECT_EQ(storedMinutes(), typed);
}

TEST_F(HostKeyboardTest, NumbersDatesAndQtDialogButtonsAreBrazilian) {
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), "1.234.567,50");
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat), "09/03/2026");
    ASSERT_TRUE(translated_) << "instale qt6-translations-l10n";
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), "Sim");
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), "Não");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), "Cancelar");
}

}  // namespace
}  // namespace vnd::host
