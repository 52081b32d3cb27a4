#include "tests/support/screen_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest/QTest>

#include "framework/lookup/tab_page.h"

namespace vnd::testing {
namespace {

std::string describe(const QWidget* widget) {
    return widget
               ? widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")"
               : std::string("nenhum controle");
}

const char* stateName(RecordSetState state) {
    switch (state) {
        case RecordSetState::Inactive:
            return "inativo";
        case RecordSetState::Browse:
            return "navegação";
        case RecordSetState::Edit:
            return "edição";
        case RecordSetState::Insert:
            return "inclusão";
    }
    return "?";
}

bool takesFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
           widget->isVisibleTo(widget->window());
}

// Where a user clicks a control. A check box or radio button reacts only to a click on its
// indicator or caption, which sit at its left however wide its layout stretches it; any other
// widget is clicked in the middle.
QPoint clickPoint(const QWidget& target) {
    QStyle::SubElement indicator;
    if (qobject_cast<const QCheckBox*>(&target)) {
        indicator = QStyle::SE_CheckBoxIndicator;
    } else if (qobject_cast<const QRadioButton*>(&target)) {
        indicator = QStyle::SE_RadioButtonIndicator;
    } else {
        return target.rect().center();
    }
    QStyleOptionButton option;
    option.initFrom(&target);
    return target.style()->subElementRect(indicator, &option, &target).center();
}

}  // namespace

ScreenDriver::ScreenDriver(QWidget& screen, fw::ScriptedDialogs& dialogs)
    : screen_(screen), dialogs_(dialogs), messagesSeen_(dialogs.messages().size()) {
    QWidget* window = screen_.window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        throw std::runtime_error("a janela da tela não ficou ativa");
    }
}

QWidget& ScreenDriver::control(const QString& name) const {
    auto* widget = screen_.findChild<QWidget*>(name);
    if (!widget) throw std::logic_error("controle não encontrado: " + name.toStdString());
    return *widget;
}

void ScreenDriver::goToTab(const QString& page) {
    QWidget& tab = control(page);
    fw::makePageCurrent(&tab);
    QApplication::processEvents();
    if (!tab.isVisible()) throw std::runtime_error("a aba não ficou à vista: " + describe(&tab));
}

void ScreenDriver::focus(const QString& name) {
    QWidget& target = control(name);
    target.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != &target) {
        throw std::runtime_error("o foco não chegou a " + describe(&target) + "; está em " +
                                 describe(QApplication::focusWidget()));
    }
}

void ScreenDriver::type(const QString& name, const QString& text) {
    focus(name);
    QWidget& target = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(&target)) {
        edit->selectAll();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&target)) {
        memo->selectAll();
    } else {
        throw std::logic_error("não se digita em " + describe(&target));
    }
    if (text.isEmpty()) {
        QTest::keyClick(&target, Qt::Key_Delete);
    } else {
        QTest::keyClicks(&target, text);
    }
    QApplication::processEvents();
}

void ScreenDriver::leave() {
    QWidget* from = QApplication::focusWidget();
    if (!from) throw std::logic_error("nenhum controle tem o foco");
    QWidget* next = from->nextInFocusChain();
    while (next != from && !takesFocus(next)) next = next->nextInFocusChain();
    if (next == from) throw std::logic_error("nenhum controle para onde sair de " + describe(from));
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void ScreenDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) throw std::logic_error("nenhum controle tem o foco");
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void ScreenDriver::click(const QString& name) {
    QWidget& target = control(name);
    if (!target.isEnabled()) throw std::runtime_error(describe(&target) + " está desabilitado");
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, clickPoint(target));
    QApplication::processEvents();
}

void ScreenDriver::pick(const QString& button, const QString& field, const QString& value) {
    dialogs_.pickRow(field, value);
    click(button);
}

void ScreenDriver::answer(fw::ModalResult result) { dialogs_.answerMessage(result); }

void ScreenDriver::expectMessage(const QString& text) {
    const QStringList messages = dialogs_.messages();
    if (messagesSeen_ >= messages.size()) {
        ADD_FAILURE() << "nenhuma mensagem mostrada; esperada: " << text.toStdString();
        return;
    }
    EXPECT_EQ(messages[messagesSeen_].toStdString(), text.toStdString());
    ++messagesSeen_;
}

void ScreenDriver::expectNoMessage() {
    const QStringList messages = dialogs_.messages();
    for (; messagesSeen_ < messages.size(); ++messagesSeen_) {
        ADD_FAILURE() << "mensagem inesperada: " << messages[messagesSeen_].toStdString();
    }
}

void ScreenDriver::expectFocus(const QString& name) const {
    EXPECT_EQ(describe(QApplication::focusWidget()), describe(&control(name)));
}

void ScreenDriver::expectText(const QString& name, const QString& text) const {
    EXPECT_EQ(control<QLineEdit>(name).text().toStdString(), text.toStdString())
        << "em " << name.toStdString();
}

void ScreenDriver::expectState(const RecordSet& set, RecordSetState state) {
    EXPECT_STREQ(stateName(set.state()), stateName(state)) << "estado de " << set.name();
}

void ScreenDriver::onNextModal(std::function<void(QWidget& window)> action) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        try {
            action(*window);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "na janela modal " << describe(window) << ": " << e.what();
        }
        window->close();
    });
    poll->start();
}

}  // namespace vnd::testing
