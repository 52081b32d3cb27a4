// The test driver's click reaches check boxes and radio buttons that their layout stretches
// far wider than their indicator and caption, as a user's click on them would.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "framework/core/scripted_dialogs.h"
#include "offscreen_application.h"
#include "tests/support/screen_driver.h"

namespace vnd::testing {
namespace {

TEST(ScreenDriverClick, TogglesWideCheckBoxesAndRadioButtonsAndClicksButtons) {
    // A QApplication must exist before any widget is built, so this call comes first.
    fw::test_support::ensureApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QCheckBox(QStringLiteral("Aceita"), &window);
    box->setObjectName(QStringLiteral("chkAceita"));
    auto* radio = new QRadioButton(QStringLiteral("Sim"), &window);
    radio->setObjectName(QStringLiteral("rdbSim"));
    auto* other = new QRadioButton(QStringLiteral("Não"), &window);
    other->setObjectName(QStringLiteral("rdbNao"));
    // Starting with rdbNao checked means that clicking rdbSim must also uncheck it, through the
    // auto-exclusivity of radio buttons that share a parent.
    other->setChecked(true);
    auto* button = new QPushButton(QStringLiteral("Confirma"), &window);
    button->setObjectName(QStringLiteral("btnConfirma"));
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    // The casts give the initializer list one element type, since the four widgets have different
    // classes.
    for (QWidget* widget : {static_cast<QWidget*>(box), static_cast<QWidget*>(radio),
                            static_cast<QWidget*>(other), static_cast<QWidget*>(button)}) {
        layout->addWidget(widget);
    }
    window.resize(900, 200);

    fw::ScriptedDialogs dialogs;
    ScreenDriver driver(window, dialogs);
    // Guards the premise: unless the box is more than four times its natural width, a passing
    // click would not show that wide widgets are reached.
    ASSERT_GT(box->width(), 4 * box->sizeHint().width()) << "a caixa não foi esticada";

    driver.click(QStringLiteral("chkAceita"));
    EXPECT_TRUE(box->isChecked());
    // A second click must clear the box, so click toggles it rather than only setting it.
    driver.click(QStringLiteral("chkAceita"));
    EXPECT_FALSE(box->isChecked());
    driver.click(QStringLiteral("rdbSim"));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_FALSE(other->isChecked());
    // The count must be exactly one, so one click emits one clicked signal.
    driver.click(QStringLiteral("btnConfirma"));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace vnd::testing
