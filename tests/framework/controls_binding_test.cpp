// Bound controls built from dynamic properties, as a .ui file declares them, over a record set
// loaded from a data packet: what they show, when the user may type, what typing stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "framework/controls/bind_controls.h"
#include "framework/controls/bound_fields.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/edit_colours.h"
#include "framework/core/messages.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;
using test_support::ensureApplication;

// Sends one KeyPress per character, with key 0 and the character as the event text, and no
// release. The text passes through the control's own key handling, so read-only state and length
// limits apply as they do for typing.
void type(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

void click(QAbstractButton* button) {
    // x 8 is meant to land on the indicator of a check box or radio button, so the press and
    // release toggle it as a mouse click does. The screen must be shown and laid out for this.
    const QPoint centre(8, button->height() / 2);  // on the indicator
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

// Two rows. The second holds a code ("X") outside the radio codes and an empty encryption value,
// so the tests can show values that match nothing.
DataPacket branchPacket() {
    return DataPacket{{{"CDFILIAL", FieldType::String, 4},
                       {"NMFILIAL", FieldType::String, 30},
                       {"IDATIVO", FieldType::String, 1},
                       {"IDVALIDAATEN", FieldType::String, 1},
                       {"DSSMTPCRIPT", FieldType::String, 3},
                       {"NRDIAS", FieldType::Integer, 0}},
                      {{std::string("0001"), std::string("Centro"), std::string("S"),
                        std::string("C"), std::string("TLS"), std::int64_t(5)},
                       {std::string("0002"), std::string("Norte"), std::string("N"),
                        std::string("X"), std::string(), std::int64_t(7)}}};
}

// A screen fragment with one control of each kind, bound to cdsFILIAL.
class BoundScreen : public ::testing::Test {
protected:
    // The record set is loaded before binding, and the message table is loaded before
    // bindControls. An item whose message key is not in the table makes the binding throw.
    void SetUp() override {
        set = &registry.addRecordSet(QStringLiteral("cdsFILIAL"));
        set->loadFromPacket(branchPacket());
        auto* layout = new QVBoxLayout(&screen);
        name = add<QLineEdit>(layout, "dbeNMFILIAL", "NMFILIAL");
        days = add<QLineEdit>(layout, "dbeNRDIAS", "NRDIAS");
        active = add<QCheckBox>(layout, "dbcIDATIVO", "IDATIVO");
        crypt = add<QComboBox>(layout, "dbcDSSMTPCRIPT", "DSSMTPCRIPT");
        // Each item is written as stored value=message key, and items are separated by ";". The
        // shown text comes from the message table, and the item with an empty value is the one
        // shown and stored for a null field.
        crypt->setProperty("vndItems", "SSL=SSL;TLS=TLS;=SEMCRIPT");
        validation = add<QGroupBox>(layout, "dbrValidaAten", "IDVALIDAATEN");
        // Codes map to the radio buttons in order: B to byDistrict, C to byPostCode.
        validation->setProperty("vndCodes", "B;C");
        auto* radios = new QVBoxLayout(validation);
        byDistrict = new QRadioButton(QStringLiteral("Validação por bairro"), validation);
        byPostCode = new QRadioButton(QStringLiteral("Validação por CEP"), validation);
        radios->addWidget(byDistrict);
        radios->addWidget(byPostCode);
        label = add<QLabel>(layout, "dbtNome", "NMFILIAL");
        active->setText(QStringLiteral("Ativa"));
        // One "key|text" entry per line.
        messages.load(
            QStringLiteral("SSL|SSL (Secure Socket Layer)\nTLS|TLS (Transport Layer "
                           "Security)\nSEMCRIPT|Sem criptografia"));
        bindControls(&screen, registry, &messages);
        screen.show();  // laid out, so that clicks land on the buttons
    }

    template <class Control>
    Control* add(QVBoxLayout* layout, const char* objectName, const char* field) {
        auto* control = new Control(&screen);
        control->setObjectName(QString::fromLatin1(objectName));
        control->setProperty("vndDataSet", "cdsFILIAL");
        control->setProperty("vndField", field);
        layout->addWidget(control);
        return control;
    }

    Application application;
    DataRegistry registry;
    TMessages messages;
    QWidget screen;
    RecordSet* set = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* days = nullptr;
    QCheckBox* active = nullptr;
    QComboBox* crypt = nullptr;
    QGroupBox* validation = nullptr;
    QRadioButton* byDistrict = nullptr;
    QRadioButton* byPostCode = nullptr;
    QLabel* label = nullptr;
};

TEST_F(BoundScreen, ControlsShowTheCurrentRowAndFollowItsMoves) {
    EXPECT_EQ(name->text(), "Centro");
    EXPECT_EQ(days->text(), "5");
    EXPECT_TRUE(active->isChecked());
    // The stored "TLS" is shown through its message text, not as the code itself.
    EXPECT_EQ(crypt->currentText(), "TLS (Transport Layer Security)");
    EXPECT_TRUE(byPostCode->isChecked());
    EXPECT_EQ(label->text(), "Centro");

    set->next();
    EXPECT_EQ(name->text(), "Norte");
    EXPECT_FALSE(active->isChecked());
    EXPECT_EQ(crypt->currentText(), "Sem criptografia");
    EXPECT_FALSE(byDistrict->isChecked()) << "a code outside the list checks no button";
    EXPECT_FALSE(byPostCode->isChecked());

    // Closing the record set empties the bound controls.
    set->close();
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(label->text(), "");
}

TEST_F(BoundScreen, BrowseStateIsReadOnlyAndNeverStartsAnEdit) {
    // In Browse state, typing and clicks are ignored: nothing starts an edit, and the controls
    // keep the stored values.
    type(name, "X");
    click(active);
    click(byDistrict);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(set->state(), RecordSetState::Browse);
    EXPECT_EQ(set->field("NMFILIAL").asString(), "Centro");
    EXPECT_EQ(set->field("IDATIVO").asString(), "S");
    EXPECT_EQ(set->field("IDVALIDAATEN").asString(), "C");
    EXPECT_TRUE(active->isChecked());
    EXPECT_TRUE(byPostCode->isChecked());
}

TEST_F(BoundScreen, TypingAndClickingInEditStateStoreTheValues) {
    set->edit();
    EXPECT_FALSE(name->isReadOnly());
    name->selectAll();
    type(name, "Sul");
    click(active);
    click(byDistrict);
    // setCurrentIndex does not emit activated, which only a user choice does, so the signal is
    // emitted to make the choice count as the user's.
    crypt->setCurrentIndex(crypt->findData(QStringLiteral("SSL")));
    emit crypt->activated(crypt->currentIndex());

    EXPECT_EQ(set->field("NMFILIAL").asString(), "Sul");
    EXPECT_EQ(set->field("IDATIVO").asString(), "N");
    EXPECT_EQ(set->field("IDVALIDAATEN").asString(), "B");
    EXPECT_EQ(set->field("DSSMTPCRIPT").asString(), "SSL");
    EXPECT_EQ(label->text(), "Sul") << "other controls of the field follow at once";

    // The empty item stores null, not an empty string.
    crypt->setCurrentIndex(crypt->findData(QString()));
    emit crypt->activated(crypt->currentIndex());
    EXPECT_TRUE(set->field("DSSMTPCRIPT").isNull());

    // Cancel restores every control and makes the edit read-only again.
    set->cancel();
    EXPECT_EQ(name->text(), "Centro");
    EXPECT_TRUE(active->isChecked());
    EXPECT_TRUE(name->isReadOnly());
}

TEST_F(BoundScreen, AStringEditIsLimitedToTheFieldSize) {
    set->edit();
    name->clear();
    // 40 characters are typed, but the field's size of 30 stops the rest.
    type(name, QString(40, QLatin1Char('a')));
    EXPECT_EQ(set->field("NMFILIAL").asString(), std::string(30, 'a'));
}

TEST_F(BoundScreen, AValueTheFieldRefusesStaysPendingInTheControl) {
    set->edit();
    days->selectAll();
    // "x" cannot be stored in the integer field. The control keeps the text, while the field keeps
    // 1, taken from the first key.
    type(days, "1x");
    EXPECT_EQ(days->text(), "1x");
    EXPECT_EQ(set->field("NRDIAS").asInteger(), 1) << "the last value the field took";
}

TEST_F(BoundScreen, EditsArePaintedByMandatoryAndEnabledState) {
    // The expected colours come from the application palette: Base when normal, ToolTipBase when
    // mandatory, Button when disabled.
    const QPalette standard = QApplication::palette(name);
    EXPECT_EQ(name->palette().color(QPalette::Base), standard.color(QPalette::Base));
    setMandatory(name, true);
    EXPECT_EQ(name->palette().color(QPalette::Base), standard.color(QPalette::ToolTipBase));
    name->setEnabled(false);
    EXPECT_EQ(name->palette().color(QPalette::Base), standard.color(QPalette::Button));
    name->setEnabled(true);
    setMandatory(name, false);
    EXPECT_EQ(name->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

TEST_F(BoundScreen, ANumberEditKeepsItsDesignLimitForTypingButShowsLongerValuesWhole) {
    QWidget form;
    auto* limited = new QLineEdit(&form);
    // The design limit of 2 limits typing but not display: 12345 is shown whole, and typing "789"
    // over it keeps "78".
    limited->setMaxLength(2);
    limited->setProperty("vndDataSet", "cdsFILIAL");
    limited->setProperty("vndField", "NRDIAS");
    bindControls(&form, registry);
    set->edit();
    set->field("NRDIAS").setInteger(12345);
    EXPECT_EQ(limited->text(), "12345") << "a stored value is shown whole";
    limited->selectAll();
    type(limited, "789");
    EXPECT_EQ(limited->text(), "78");
    EXPECT_EQ(set->field("NRDIAS").asInteger(), 78);
}

// A paste (Ctrl+V from the clipboard) stops where typing stops: the design limit of a number
// edit, the field's width of a text edit; what the edit keeps of its text is never cut.
TEST_F(BoundScreen, PastingStopsAtTheWidthAsTypingDoes) {
    struct Case {
        const char* field;
        int designLimit;
        const char* before;
        int selectFrom, selectLength;
        const char* pasted;
        const char* expected;
        int cursor;
    };
    // Room for the paste is the limit minus the text kept outside the selection. Case 2: "19" has
    // 3 free places, so "876" goes in at 1, giving "18769" with the cursor at 4. Case 3: "234" is
    // replaced in "12345", leaving room for 3, which gives "19995". In the last case 32767 is the
    // default maximum of QLineEdit, so the field's width of 30 limits it: "Centro" leaves 24
    // characters for the paste.
    const Case cases[] = {
        {"NRDIAS", 5, "", 0, 0, "1234567", "12345", 5},      // an empty number edit
        {"NRDIAS", 5, "19", 1, 0, "876543", "18769", 4},     // into the middle
        {"NRDIAS", 5, "12345", 1, 3, "999999", "19995", 4},  // over a selection
        {"NRDIAS", 2, "12345", 0, 5, "987", "98", 2},        // over a longer stored value
        {"NMFILIAL", 32767, "Centro", 6, 0, " Sul e Norte da cidade grande",
         "Centro Sul e Norte da cidade g", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        QWidget form;
        auto* edit = new QLineEdit(&form);
        edit->setMaxLength(c.designLimit);
        edit->setProperty("vndDataSet", "cdsFILIAL");
        edit->setProperty("vndField", c.field);
        bindControls(&form, registry);
        set->edit();
        // Setting the field updates the edit before the cursor and the selection are placed.
        set->field(c.field).setText(c.before);
        edit->setCursorPosition(c.selectFrom);
        if (c.selectLength > 0) edit->setSelection(c.selectFrom, c.selectLength);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(edit, &paste);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(edit->cursorPosition(), c.cursor);
        EXPECT_EQ(set->field(c.field).asString(), c.expected);
        // Cancel returns the row to its loaded values, so each case starts from the same data.
        set->cancel();
    }
}

TEST_F(BoundScreen, AMemoStopsTypingAtItsFieldWidth) {
    QWidget form;
    // QPlainTextEdit has no length limit of its own, so only the binding can stop at the field's
    // width.
    auto* memo = new QPlainTextEdit(&form);
    memo->setProperty("vndDataSet", "cdsFILIAL");
    memo->setProperty("vndField", "NMFILIAL");
    bindControls(&form, registry);
    set->edit();
    memo->selectAll();
    type(memo, QString(35, QLatin1Char('b')));
    EXPECT_EQ(memo->toPlainText(), QString(30, QLatin1Char('b')));
    EXPECT_EQ(set->field("NMFILIAL").asString(), std::string(30, 'b'));
    // An insert through the API that goes beyond the width is undone, and the cursor is left at
    // the end of the kept text.
    memo->insertPlainText(QStringLiteral("colado"));
    EXPECT_EQ(memo->toPlainText(), QString(30, QLatin1Char('b'))) << "a paste beyond it is undone";
    EXPECT_EQ(memo->textCursor().position(), 30);
}

TEST(DateEdit, ShowsAndStoresDatesAndShowsNoDateAsBlank) {
    ensureApplication();
    DataRegistry registry;
    RecordSet& set = registry.addRecordSet(QStringLiteral("cdsPARAVEND"));
    set.loadFromPacket(
        DataPacket{{{"DTPROCVND", FieldType::Date, 0}}, {{std::string("2026-12-12")}, {Value{}}}});
    QWidget screen;
    auto* date = new QDateEdit(&screen);
    date->setProperty("vndDataSet", "cdsPARAVEND");
    date->setProperty("vndField", "DTPROCVND");
    bindControls(&screen, registry);
    EXPECT_EQ(date->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(date->isReadOnly());
    set.next();
    // A null date is shown as a single space instead of a date.
    EXPECT_EQ(date->text(), " ") << "no date";
    set.edit();
    date->setDate(QDate(2027, 1, 31));
    EXPECT_EQ(set.field("DTPROCVND").asString(), "2027-01-31");
    // The minimum date of the edit means no date, so setting it stores null.
    date->setDate(date->minimumDate());
    EXPECT_TRUE(set.field("DTPROCVND").isNull());
}

TEST(Binder, RefusesPropertiesThatNameNothingKnown) {
    ensureApplication();
    DataRegistry registry;
    registry.addRecordSet(QStringLiteral("cdsFILIAL"));
    const struct {
        const char* property;
        const char* value;
    } cases[] = {{"vndDataSet", "cdsNADA"}, {"vndDataSource", "dtsNada"}};
    for (const auto& c : cases) {
        QWidget screen;
        auto* edit = new QLineEdit(&screen);
        edit->setObjectName(QStringLiteral("dbeCDFILIAL"));
        edit->setProperty(c.property, c.value);
        edit->setProperty("vndField", "CDFILIAL");
        EXPECT_THROW(bindControls(&screen, registry), std::invalid_argument) << c.property;
    }
    QWidget screen;
    auto* group = new QGroupBox(&screen);
    group->setProperty("vndDataSet", "cdsFILIAL");
    group->setProperty("vndField", "IDVALIDAATEN");
    group->setProperty("vndCodes", "B;C");
    // The group lists two codes but holds only one radio button, which is also refused.
    new QRadioButton(group);
    EXPECT_THROW(bindControls(&screen, registry), std::invalid_argument)
        << "one radio button for two codes";
}

TEST(Binder, AControlTakesTheRecordSetOfTheNearestContainerNamingOne) {
    ensureApplication();
    DataRegistry registry;
    RecordSet& branch = registry.addRecordSet(QStringLiteral("cdsFILIAL"));
    RecordSet& contract = registry.addRecordSet(QStringLiteral("cdsContratoFil"));
    branch.loadFromPacket(branchPacket());
    contract.loadFromPacket(
        DataPacket{{{"NMFILIAL", FieldType::String, 30}}, {{std::string("Contrato")}}});
    QWidget form;
    // A control takes the record set named by its nearest ancestor. onPage sits in panel under
    // page, so it gets cdsContratoFil, while a control's own property wins over any ancestor.
    form.setProperty("vndDataSet", "cdsFILIAL");
    auto* page = new QWidget(&form);
    page->setProperty("vndDataSet", "cdsContratoFil");
    auto* panel = new QWidget(page);
    auto* onForm = new QLineEdit(&form);
    auto* onPage = new QLineEdit(panel);
    auto* own = new QLineEdit(panel);
    own->setProperty("vndDataSet", "cdsFILIAL");
    for (QLineEdit* edit : {onForm, onPage, own}) edit->setProperty("vndField", "NMFILIAL");
    bindControls(&form, registry);
    EXPECT_EQ(onForm->text(), "Centro");
    EXPECT_EQ(onPage->text(), "Contrato");
    EXPECT_EQ(own->text(), "Centro");

    // The orphan edit has no record set named on itself or on any container, which makes the
    // binding throw.
    QWidget orphan;
    (new QLineEdit(&orphan))->setProperty("vndField", "NMFILIAL");
    EXPECT_THROW(bindControls(&orphan, registry), std::invalid_argument)
        << "no container names a record set";
}

TEST(Binder, AFormWithAMisspeltFieldFailsOnceItsRecordSetIsLoaded) {
    ensureApplication();
    DataRegistry registry;
    RecordSet& set = registry.addRecordSet(QStringLiteral("cdsFILIAL"));
    QWidget form;
    form.setProperty("vndDataSet", "cdsFILIAL");
    auto* right = new QLineEdit(&form);
    right->setObjectName(QStringLiteral("dbeNMFILIAL"));
    right->setProperty("vndField", "NMFILIAL");
    auto* misspelt = new QLineEdit(&form);
    misspelt->setObjectName(QStringLiteral("dbeNMFILAIL"));
    misspelt->setProperty("vndField", "NMFILAIL");
    // Binding does not check field names, because the record set has no fields before it is
    // loaded.
    bindControls(&form, registry);
    EXPECT_NO_THROW(requireBoundFields(form, set)) << "nothing is known before the load";

    set.loadFromPacket(branchPacket());
    // Unknown fields are listed as "objectName: field".
    EXPECT_EQ(unknownBoundFields(form, set), QStringList{"dbeNMFILAIL: NMFILAIL"});
    try {
        requireBoundFields(form, set);
        ADD_FAILURE() << "the misspelt field was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Campos inexistentes em cdsFILIAL: dbeNMFILAIL: NMFILAIL");
    }
    // requireBoundFields looks at the form's children as they are at the time of the call, so once
    // the misspelt edit is deleted the check passes.
    delete misspelt;
    EXPECT_NO_THROW(requireBoundFields(form, set));
}

TEST(Binder, RefusesAnItemWhoseMessageKeyIsNotInTheTable) {
    ensureApplication();
    DataRegistry registry;
    registry.addRecordSet(QStringLiteral("cdsFILIAL"));
    TMessages messages(QStringLiteral("SSL|SSL (Secure Socket Layer)"));
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->setProperty("vndDataSet", "cdsFILIAL");
    combo->setProperty("vndField", "DSSMTPCRIPT");
    // The key "TSL" is not in the table, so binding fails at once and does not wait until the item
    // is shown.
    combo->setProperty("vndItems", "SSL=SSL;TLS=TSL");
    EXPECT_THROW(bindControls(&form, registry, &messages), std::invalid_argument);
}

}  // namespace
}  // namespace vnd::fw
