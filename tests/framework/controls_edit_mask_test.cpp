// Classic edit masks on line edits: what the user can type, what is shown, what is stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

#include "framework/controls/edit_mask.h"
#include "framework/controls/edit_mask_support.h"
#include "framework/controls/key_filter.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::ensureApplication;

// Checks the classic edit-mask support on plain line edits: setEditMask puts a classic mask on an
// edit, maskedText reads back the value to store, and installKeyFilter drops refused characters
// before the edit takes them. The helper type() sends one key event per character, so masks and
// filters get the same events a user's keys would produce. Each case builds a fresh QLineEdit, so
// no mask or filter carries over from an earlier case. The last test calls EditMask::parse
// directly, with no widget.
void type(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        // The key code is 0 and only the event's text is set; the line edit inserts that text, so
        // each character arrives as if typed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

TEST(EditMask, TypedTextIsShownAndStoredAsTheMaskSays) {
    ensureApplication();
    const struct {
        const char* mask;
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {
        {">aaaa;0; ", "ab1", "AB1 ", "AB1"},  // letters turned to upper case
        {">aaaa;0; ", "a-b", "AB  ", "AB"},   // only letters and digits go in
        {"99:99;0; ", "0530", "05:30", "0530"},
        {"99:99;1; ", "0530", "05:30", "05:30"},  // literals stored too
        {"!99:99;0;", "12", "12:__", "12"},       // default blank, trimmed
        {"99.99;0; ", "1234", "12.34", "1234"},
        {"99999999999999999999;0; ", "12a3", "123                 ", "123"},
        {"A;0; ", "x", "x", "x"},
        {"", "free text", "free text", "free text"},
    };
    // Traced on the third case: mask 99:99 with 0 in its second part shows the typed 0530 as 05:30
    // but stores 0530 without the colon, while the fourth case, with 1 there, stores 05:30.
    for (const auto& c : cases) {
        QLineEdit edit;
        setEditMask(&edit, QString::fromLatin1(c.mask));
        edit.setFocus();
        type(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.shown)) << c.mask << " / " << c.typed;
        EXPECT_EQ(maskedText(&edit), QString::fromLatin1(c.stored)) << c.mask << " / " << c.typed;
    }
}

TEST(EditMask, AStoredValueIsShownThroughTheMask) {
    ensureApplication();
    const struct {
        const char* mask;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"99:99;0; ", "0530", "05:30"},
        {"99:99;1; ", "05:30", "05:30"},
        {">aaaa;0; ", "0001", "0001"},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        setEditMask(&edit, QString::fromLatin1(c.mask));
        // setText takes the value as stored, so it carries the colon only where the mask stores
        // literals; the third case shows digits passing the a positions unchanged.
        edit.setText(QString::fromLatin1(c.stored));
        EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.shown)) << c.mask;
        EXPECT_EQ(maskedText(&edit), QString::fromLatin1(c.stored)) << c.mask;
    }
}

TEST(EditMask, UntouchedMaskStoresEmptyText) {
    ensureApplication();
    QLineEdit edit;
    setEditMask(&edit, QStringLiteral("99:99;1; "));
    // Nothing typed gives an empty value even though this mask stores literals, so the mask's
    // colon alone is never stored.
    EXPECT_EQ(maskedText(&edit), QString());
}

TEST(KeyFilter, RefusedCharactersNeverReachTheEdit) {
    ensureApplication();
    const struct {
        KeyFilter filter;
        const char* typed;
        const char* kept;
    } cases[] = {
        {rejecting(QStringLiteral("\"*/<>|")), "C:\\dir/a*b|c", "C:\\dirabc"},
        {rejecting(QStringLiteral("\"*<>\\|")), "http://h\\x", "http://hx"},
        {digitsOnly(), "1a2 3", "123"},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        // The filter judges each character as it comes: of C:\dir/a*b|c the slash, star and bar
        // are dropped and the backslash is kept.
        installKeyFilter(&edit, c.filter);
        type(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.kept)) << c.typed;
        // setText bypasses the filter; the backspace carries a control character as its text,
        // which even digitsOnly lets through, so 12 becomes 1.
        edit.setText(QStringLiteral("12"));
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                            QStringLiteral("\b"));
        QApplication::sendEvent(&edit, &backspace);
        EXPECT_EQ(edit.text(), QStringLiteral("1")) << "control characters always pass";
    }
}

// A paste is refused whole when it brings in a refused character. Text set from a field may
// hold one already (a bar code stored with a space): the edit still takes erasing and allowed
// characters, and still finishes its editing (the binding writes on editingFinished).
TEST(KeyFilter, PastesBringNoRefusedCharacterAndOldOnesStayEditable) {
    ensureApplication();
    const auto paste = [](QLineEdit& edit, const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QKeyEvent keys(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&edit, &keys);
    };
    QLineEdit edit;
    installKeyFilter(&edit, rejecting(QStringLiteral(" ")));
    // 78 9 holds a space, so none of it goes in and the edit stays empty; 789 then goes in whole.
    paste(edit, "78 9");
    EXPECT_EQ(edit.text(), QString()) << "a paste with a refused character";
    paste(edit, "789");
    EXPECT_EQ(edit.text(), QStringLiteral("789"));

    // setText is not filtered, so the edit now holds a refused space.
    edit.setText(QStringLiteral("7 8"));
    int finished = 0;
    QObject::connect(&edit, &QLineEdit::editingFinished, &edit, [&finished] { ++finished; });
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("7 ")) << "erasing";
    // After the backspace left "7 ", only the 9 and the 1 of "9 1" go in, giving "7 91".
    type(&edit, QStringLiteral("9 1"));
    EXPECT_EQ(edit.text(), QStringLiteral("7 91")) << "allowed characters go in, refused ones not";
    paste(edit, "2 3");
    EXPECT_EQ(edit.text(), QStringLiteral("7 91")) << "nor a paste that brings one more";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    EXPECT_EQ(finished, 1) << "Enter finishes the editing";
}

TEST(EditMask, TranslatesToInputMasks) {
    const struct {
        const char* classic;
        const char* input;
    } cases[] = {
        {">aaaa;0; ", ">nnnn; "},
        {"!99:99;0;", "00:00;_"},
        {"LlAaCc09#", "AaNnXx90#;_"},
        {"<>\\A_x", "!\\A \\x;_"},  // escaped and literal letters stay literals
    };
    for (const auto& c : cases) {
        // The cases traced: a becomes n, 9 becomes 0, L l A a C c 0 9 become A a N n X x 9 0 with
        // # unchanged, <> becomes !, an escaped A stays escaped, _ becomes a space and a bare x
        // gets escaped; the literal-saving part is dropped and an empty or absent blank part gives
        // _.
        EXPECT_EQ(EditMask::parse(QString::fromLatin1(c.classic)).inputMask(),
                  QString::fromLatin1(c.input))
            << c.classic;
    }
    // A trailing backslash has nothing to escape, so parsing throws.
    EXPECT_THROW(EditMask::parse(QStringLiteral("99\\")), std::invalid_argument);
}

}  // namespace
}  // namespace vnd::fw
