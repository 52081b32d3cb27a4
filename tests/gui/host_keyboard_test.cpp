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

#include "framework/core/lookup_query.h"
#include "framework/screens/padrao_grid.h"
#include "host/brazilian_locale.h"
#include "host_window_fixture_support.h"

namespace vnd::host {
namespace {

class HostKeyboardTest : public testing::HostWindowFixture {
protected:
    HostKeyboardTest() : HostWindowFixture(QByteArrayLiteral("chave do teste do teclado")) {}

    // Portuguese before the module is loaded, as vnd-host starts.
    static void SetUpTestSuite() {
        translated_ = useBrazilianPortuguese(application());
        HostWindowFixture::SetUpTestSuite();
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
                              server().databaseUrl());
        query.Open();
        return query.FieldText(QStringLiteral("NRMINVENDALOEXT"));
    }

    QStringList errors() const {
        return messagesWhere(
            [](fw::DialogType type) { return type != fw::DialogType::Information; });
    }

    static bool translated_;
};

bool HostKeyboardTest::translated_ = false;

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
