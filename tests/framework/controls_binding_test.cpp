// Bound controls built from dynamic properties, as a .ui file declares them, over a record set
// loaded from a data packet: what they show, when the user may type, what typing stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "framework/controls/bind_controls.h"
#include "framework/controls/data_registry.h"
#include "framework/controls/edit_colours.h"
#include "framework/core/messages.h"
#include "offscreen_application.h"

namespace vnd::fw {
namespace {

using test_support::Application;
using test_support::ensureApplication;

void type(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

void click(QAbstractButton* button) {
    const QPoint centre(8, button->height() / 2);  // on the indicator
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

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
    void SetUp() override {
        set = &registry.addRecordSet(QStringLiteral("cdsFILIAL"));
        set->loadFromPacket(branchPacket());
        auto* layout = new QVBoxLayout(&screen);
        name = add<QLineEdit>(layout, "dbeNMFILIAL", "NMFILIAL");
        days = add<QLineEdit>(layout, "dbeNRDIAS", "NRDIAS");
        active = add<QCheckBox>(layout, "dbcIDATIVO", "IDATIVO");
        crypt = add<QComboBox>(layout, "dbcDSSMTPCRIPT", "DSSMTPCRIPT");
        crypt->setProperty("vndItems", "SSL=SSL;TLS=TLS;=SEMCRIPT");
        validation = add<QGroupBox>(layout, "dbrValidaAten", "IDVALIDAATEN");
        validation->setProperty("vndCodes", "B;C");
        auto* radios = new QVBoxLayout(validation);
        byDistrict = new QRadioButton(QStringLiteral("Validação por bairro"), validation);
        byPostCode = new QRadioButton(QStringLiteral("Validação por CEP"), validation);
        radios->addWidget(byDistrict);
        radios->addWidget(byPostCode);
        label = add<QLabel>(layout, "dbtNome", "NMFILIAL");
        active->setText(QStringLiteral("Ativa"));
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
    EXPECT_EQ(crypt->currentText(), "TLS (Transport Layer Security)");
    EXPECT_TRUE(byPostCode->isChecked());
    EXPECT_EQ(label->text(), "Centro");

    set->next();
    EXPECT_EQ(name->text(), "Norte");
    EXPECT_FALSE(active->isChecked());
    EXPECT_EQ(crypt->currentText(), "Sem criptografia");
    EXPECT_FALSE(byDistrict->isChecked()) << "a code outside the list checks no button";
    EXPECT_FALSE(byPostCode->isChecked());

    set->close();
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(label->text(), "");
}

TEST_F(BoundScreen, BrowseStateIsReadOnlyAndNeverStartsAnEdit) {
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
    crypt->setCurrentIndex(crypt->findData(QStringLiteral("SSL")));
    emit crypt->activated(crypt->currentIndex());

    EXPECT_EQ(set->field("NMFILIAL").asString(), "Sul");
    EXPECT_EQ(set->field("IDATIVO").asString(), "N");
    EXPECT_EQ(set->field("IDVALIDAATEN").asString(), "B");
    EXPECT_EQ(set->field("DSSMTPCRIPT").asString(), "SSL");
    EXPECT_EQ(label->text(), "Sul") << "other controls of the field follow at once";

    crypt->setCurrentIndex(crypt->findData(QString()));
    emit crypt->activated(crypt->currentIndex());
    EXPECT_TRUE(set->field("DSSMTPCRIPT").isNull());

    set->cancel();
    EXPECT_EQ(name->text(), "Centro");
    EXPECT_TRUE(active->isChecked());
    EXPECT_TRUE(name->isReadOnly());
}

TEST_F(BoundScreen, AStringEditIsLimitedToTheFieldSize) {
    set->edit();
    name->clear();
    type(name, QString(40, QLatin1Char('a')));
    EXPECT_EQ(set->field("NMFILIAL").asString(), std::string(30, 'a'));
}

TEST_F(BoundScreen, AValueTheFieldRefusesStaysPendingInTheControl) {
    set->edit();
    days->selectAll();
    type(days, "1x");
    EXPECT_EQ(days->text(), "1x");
    EXPECT_EQ(set->field("NRDIAS").asInteger(), 1) << "the last value the field took";
}

TEST_F(BoundScreen, EditsArePaintedByMandatoryAndEnabledState) {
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
    EXPECT_EQ(date->text(), " ") << "no date";
    set.edit();
    date->setDate(QDate(2027, 1, 31));
    EXPECT_EQ(set.field("DTPROCVND").asString(), "2027-01-31");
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
    new QRadioButton(group);
    EXPECT_THROW(bindControls(&screen, registry), std::invalid_argument)
        << "one radio button for two codes";
}

}  // namespace
}  // namespace vnd::fw
