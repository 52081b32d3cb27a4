/*
 * Exercises the free-standing helpers of the consiste module one by one: text padding and
 * trimming, decimal rounding, numeric-entry limits, time and date parsing, tax-document masks,
 * error messages and recursive enabling of child widgets. Most tests are case tables in which each
 * row names its input in the failure output. The message test swaps in a ScriptedDialogs service
 * and restores the previous one. The widget test builds its own offscreen QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <cmath>

#include "framework/core/consiste.h"
#include "framework/core/scripted_dialogs.h"
#include "gateway/abort.h"

using namespace vnd::fw;

TEST(CoreConsiste, TextRoutines) {
    struct Case {
        QString code;
        int width;
        QString padded;
    };
    // Ajusta trims spaces and then left-pads with zeros to the width. Longer codes are kept whole,
    // not cut, and letters are padded like digits.
    for (const Case& c : {Case{"1", 4, "0001"}, Case{"0001", 4, "0001"}, Case{" 12 ", 4, "0012"},
                          Case{"12345", 4, "12345"}, Case{"", 3, "000"}, Case{"A1", 3, "0A1"}}) {
        EXPECT_EQ(Ajusta(c.code, c.width), c.padded) << c.code.toStdString();
    }
    for (const QString& blank : {QString(), QString(" "), QString(" \t ")}) {
        EXPECT_TRUE(EmptyString(blank));
    }
    EXPECT_FALSE(EmptyString(" x "));
    EXPECT_EQ(AllTrim("  a b  "), "a b");
    EXPECT_EQ(Replicate("0", 3), "000");
    // A zero or negative count gives an empty string rather than failing.
    EXPECT_EQ(Replicate("ab", 0), "");
    EXPECT_EQ(Replicate("ab", -2), "");
}

TEST(CoreConsiste, RoundDecRoundsHalvesAwayFromZeroAsTheValueReads) {
    struct Case {
        int decimals;
        double value;
        double rounded;
    };
    // 2.675 and 1.005 are stored as doubles slightly below their written values, yet both must
    // round up. Halves go away from zero on both signs.
    for (const Case& c :
         {Case{2, 2.675, 2.68}, Case{2, 1.005, 1.01}, Case{2, -2.675, -2.68},
          Case{2, -0.125, -0.13}, Case{0, 2.5, 3.0}, Case{0, -2.5, -3.0}, Case{1, 0.05, 0.1},
          Case{2, 9.995, 10.0}, Case{2, 1.234, 1.23}, Case{3, 1.0, 1.0},
          Case{2, 123456789.125, 123456789.13}, Case{4, 1e-7, 0.0}}) {
        EXPECT_EQ(RoundDec(c.decimals, c.value), c.rounded) << c.decimals << " " << c.value;
    }
    // NaN passes through unchanged, while a negative decimal count throws invalid_argument.
    EXPECT_TRUE(std::isnan(RoundDec(2, std::nan(""))));
    EXPECT_THROW(RoundDec(-1, 1.0), std::invalid_argument);
}

TEST(CoreConsiste, MaxNumberLimitsIntegerAndDecimalDigits) {
    struct Case {
        QString text;
        bool ok;
    };
    // With 3 integer and 2 decimal digits, comma and dot both act as the separator. A leading
    // minus sign, a bare trailing or leading separator, and empty text are accepted. A second
    // separator, a letter or a space is refused.
    for (const Case& c :
         {Case{"", true}, Case{"123", true}, Case{"1234", false}, Case{"123,45", true},
          Case{"123.45", true}, Case{"1,456", false}, Case{"12,", true}, Case{",5", true},
          Case{"1,2,3", false}, Case{"-12,5", true}, Case{"1a", false}, Case{"1 2", false}}) {
        EXPECT_EQ(MaxNumber(c.text, 3, 2), c.ok) << c.text.toStdString();
    }
    // With zero decimals allowed, any fractional part is refused.
    EXPECT_FALSE(MaxNumber("1,5", 3, 0));

    // A key press is judged on the text it would leave.
    EXPECT_FALSE(MaxNumber("123", 3, 2, u'4', 3, 0));
    EXPECT_TRUE(MaxNumber("123", 3, 2, u'4', 0, 1));   // replaces the selected "1"
    EXPECT_TRUE(MaxNumber("12,3", 3, 2, u'4', 4, 0));  // "12,34"
    EXPECT_FALSE(MaxNumber("12,34", 3, 2, u'5', 5, 0));
    // Backspace is accepted even at the limit, since it can only shorten the text.
    EXPECT_TRUE(MaxNumber("12,34", 3, 2, QChar(8), 5, 0));  // Backspace
}

TEST(CoreConsiste, HorarioOkAcceptsOnlyTimesOfDay) {
    struct Case {
        QString text;
        bool ok;
    };
    // Hours and minutes need two digits each, with seconds optional, with or without colons. Hours
    // run 0–23, and minutes and seconds 0–59. Mixing the two forms, as in "12:3000", is refused.
    for (const Case& c :
         {Case{"00:00", true}, Case{"23:59", true}, Case{"23:59:59", true}, Case{"0130", true},
          Case{"013000", true}, Case{"24:00", false}, Case{"12:60", false}, Case{"12:30:60", false},
          Case{"1:30", false}, Case{"12:3", false}, Case{"", false}, Case{"ab:cd", false},
          Case{"12:3000", false}, Case{"12 :30", false}}) {
        EXPECT_EQ(HorarioOk(c.text), c.ok) << c.text.toStdString();
    }
}

TEST(CoreConsiste, CheckDateTimeReadsBrazilianDatesAndTimes) {
    using vnd::FieldType;
    struct Case {
        FieldType type;
        QString text;
        std::optional<QString> iso;
    };
    // ParseDateTime gives ISO text, or nullopt when the text is invalid. A blank or mask-only date
    // gives "", which CheckDateTime accepts. 29/02 is valid only in 2024, a leap year.
    for (const Case& c : {
             Case{FieldType::Date, "29/02/2024", "2024-02-29"},
             Case{FieldType::Date, "29/02/2026", std::nullopt},
             Case{FieldType::Date, "31/04/2026", std::nullopt},
             Case{FieldType::Date, "  /  /    ", ""},
             Case{FieldType::Date, "", ""},
             Case{FieldType::DateTime, "12/12/2026 14:30", "2026-12-12T14:30:00"},
             Case{FieldType::DateTime, "12/12/2026", "2026-12-12T00:00:00"},
             Case{FieldType::DateTime, "12/12/2026 25:00", std::nullopt},
             Case{FieldType::Time, "08:15:30", "08:15:30"},
             Case{FieldType::Time, "8h", std::nullopt},
             Case{FieldType::String, "12/12/2026", std::nullopt},
         }) {
        EXPECT_EQ(ParseDateTime(c.type, c.text), c.iso) << c.text.toStdString();
        EXPECT_EQ(CheckDateTime(c.type, c.text), c.iso.has_value()) << c.text.toStdString();
    }
}

TEST(CoreConsiste, PictPessChoosesTheTaxDocumentMask) {
    struct Case {
        QString input;
        QString mask;
    };
    // A type letter in either case, or the count of digits ignoring punctuation (11 or 14), picks
    // the mask. Anything else, including 9 digits or an unknown letter, gives no mask.
    for (const Case& c : {Case{"F", CpfMask}, Case{"j", CnpjMask}, Case{"12345678909", CpfMask},
                          Case{"123.456.789-09", CpfMask}, Case{"11222333000181", CnpjMask},
                          Case{"11.222.333/0001-81", CnpjMask}, Case{"", ""}, Case{"E", ""},
                          Case{"123456789", ""}}) {
        EXPECT_EQ(PictPess(c.input), c.mask) << c.input.toStdString();
    }
    // Pins the exact mask texts, so changing them breaks this test.
    EXPECT_EQ(CpfMask, "999.999.999-99;0; ");
    EXPECT_EQ(CnpjMask, "99.999.999/9999-99;0; ");
}

TEST(CoreConsiste, MensErroShowsTheErrorAndAbortsOnlyWhenAsked) {
    auto script = std::make_shared<ScriptedDialogs>();
    auto previous = setDialogs(script);
    EXPECT_NO_THROW(MensErro("Aviso sem cancelar.", false));
    EXPECT_THROW(MensErro("Filial não cadastrada.", true), vnd::Abort);
    // The previous dialog service is restored before the ASSERT below, which would otherwise
    // return early with the script still installed.
    setDialogs(previous);

    // The error is shown whether or not it aborts, so both messages are recorded.
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->messages(), QStringList({"Aviso sem cancelar.", "Filial não cadastrada."}));
    EXPECT_EQ(script->shown()[1].type, DialogType::Error);
}

TEST(CoreConsiste, SetChildEnabledReachesNestedControlsButNotTheContainer) {
    // The platform must be set before QApplication is constructed, so the test can run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "core_consiste_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    QGroupBox container;
    // The controls are parented to the container and are deleted with it at the end of the test.
    auto* edit = new QLineEdit(&container);
    auto* inner = new QGroupBox(&container);
    auto* check = new QCheckBox(inner);

    SetChildEnabled(&container, false);
    // Only descendants change. The container itself stays enabled.
    EXPECT_TRUE(container.isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(check->isEnabled());

    SetChildEnabled(&container, true);
    EXPECT_TRUE(edit->isEnabled());
    // The check box sits inside the inner group, so re-enabling reaches grandchildren as well.
    EXPECT_TRUE(check->isEnabled());
}
