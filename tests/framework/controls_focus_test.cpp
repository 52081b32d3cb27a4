// Exit and enter handlers on real focus moves, and the event boundary: a failing exit keeps the
// focus in the control, Abort is silent, other errors are shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <stdexcept>

#include "framework/controls/bind_controls.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "framework/core/scripted_dialogs.h"
#include "gateway/abort.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;
using test_support::ensureApplication;

// Checks onExit and onEnter handlers on real focus changes in a shown window holding two line
// edits, code and other, with code focused by SetUp. An exit handler runs when focus leaves its
// widget and an enter handler when focus arrives; an exit that throws keeps the focus in the left
// control and stops the enter. Messages go to ScriptedDialogs, so tests compare what was shown,
// and runGuarded is checked on its own at the end.
class FocusMoves : public ::testing::Test {
protected:
    void SetUp() override {
        setDialogs(dialogs);
        auto* layout = new QHBoxLayout(&window);
        code = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(code);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        code->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), code);
    }

    Application application;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    QWidget window;
    QLineEdit* code = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FocusMoves, ExitAndEnterHandlersRunWhenTheFocusMoves) {
    QStringList order;
    onExit(code, [&] { order << "exit code"; });
    onEnter(other, [&] { order << "enter other"; });
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), other);
    // The exit of the control left runs before the enter of the control reached.
    EXPECT_EQ(order, (QStringList{"exit code", "enter other"}));
}

TEST_F(FocusMoves, AFailingExitReturnsTheFocusAndRunsNoEnter) {
    const struct {
        std::function<void()> failure;
        QStringList messages;
    } cases[] = {
        {[] { throw std::runtime_error("Filial não cadastrada."); }, {"Filial não cadastrada."}},
        {[] { throw Abort(); }, {}},
    };
    for (const auto& c : cases) {
        // fail lets the same exit handler refuse the first move and allow the second.
        bool fail = true;
        bool entered = false;
        onExit(code, [&] {
            if (fail) c.failure();
        });
        onEnter(other, [&] { entered = true; });
        // Clears the messages of the previous case, so each case's list is compared alone.
        dialogs->clearRecord();
        other->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), code);
        EXPECT_FALSE(entered);
        EXPECT_EQ(dialogs->messages(), c.messages);
        fail = false;
        other->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), other) << "once the exit passes, the focus moves";
        code->setFocus();
        // The handlers capture this iteration's locals by reference, so they are dropped before
        // the next case registers new ones.
        dropFocusHandlers(&window);
    }
}

TEST_F(FocusMoves, AnExitThatMovesTheFocusItselfKeepsThatPlace) {
    auto* third = new QLineEdit(&window);
    window.layout()->addWidget(third);
    third->show();
    onExit(code, [&] {
        // The handler moves the focus itself before throwing; the test expects the focus to stay
        // where it put it, not to return to code.
        third->setFocus();
        throw std::runtime_error("Centro de custo não cadastrado para o cliente informado.");
    });
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), third);
}

TEST_F(FocusMoves, ContainersHaveExitHandlersToo) {
    auto* panel = new QWidget(&window);
    auto* inPanel = new QLineEdit(panel);
    (new QHBoxLayout(panel))->addWidget(inPanel);
    window.layout()->addWidget(panel);
    panel->show();
    QStringList order;
    onEnter(panel, [&] { order << "enter panel"; });
    onExit(panel, [&] { order << "exit panel"; });
    // Focusing the child counts as entering the panel, and moving to other, outside it, as leaving
    // it.
    inPanel->setFocus();
    other->setFocus();
    EXPECT_EQ(order, (QStringList{"enter panel", "exit panel"}));
}

TEST_F(FocusMoves, AValueTheFieldRefusesIsReportedOnLeavingAndKeepsTheFocus) {
    DataRegistry registry;
    RecordSet& set = registry.addRecordSet(QStringLiteral("cdsLOJA"));
    set.loadFromPacket(DataPacket{{{"NRDIAS", FieldType::Integer, 0}}, {{std::int64_t(3)}}});
    code->setProperty("vndDataSet", "cdsLOJA");
    code->setProperty("vndField", "NRDIAS");
    // The two dynamic properties name the record set and field that bindControls binds code to;
    // the field holds 3 and edit() lets it be written.
    bindControls(&window, registry);
    set.edit();
    // Selecting all makes the typed text replace the 3.
    code->selectAll();
    for (const QChar c : QStringLiteral("4x")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(code, &press);
    }
    other->setFocus();
    // 4x is refused on leaving with one message and the focus stays, while the field keeps the
    // last value it took, 4.
    EXPECT_EQ(QApplication::focusWidget(), code);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(set.field("NRDIAS").asInteger(), 4);
    code->setText(QStringLiteral("12"));
    // setText does not emit textEdited, so it is emitted by hand as typing would, letting the
    // binding write 12.
    emit code->textEdited(code->text());
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(set.field("NRDIAS").asInteger(), 12);
}

TEST(EventBoundary, AbortIsSilentOtherErrorsAreShown) {
    ensureApplication();
    auto dialogs = std::make_shared<ScriptedDialogs>();
    setDialogs(dialogs);
    // runGuarded returns true when the call throws nothing and false when it throws; Abort adds no
    // message, a std::exception shows its text and anything else shows a fixed message.
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_FALSE(runGuarded([] { throw Abort(); }));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_FALSE(
        runGuarded([] { throw std::runtime_error("Prazo para Troca deve ser informado."); }));
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_EQ(dialogs->messages(),
              (QStringList{"Prazo para Troca deve ser informado.", "Erro inesperado."}));
}

}  // namespace
}  // namespace vnd::fw
