/*
 * Binds a group box of radio buttons to a code field. Button id i stands for codes_[i]. showValue
 * checks the button of the field's code. A click reports a user change, and storeValue stores the
 * checked button's code.
 */
#include "framework/controls/radio_group_link.h"

#include <QRadioButton>
#include <stdexcept>

#include "framework/controls/read_only_input.h"

namespace vnd::fw {

RadioGroupLink::RadioGroupLink(QGroupBox* group, DataSource* source, const QString& fieldName,
                               const QStringList& codes)
    : FieldLink(group, source, fieldName), codes_(codes) {
    // The constructor pairs buttons with codes by position in this list, so the counts must match.
    const QList<QRadioButton*> radios = group->findChildren<QRadioButton*>();
    if (radios.size() != codes.size()) {
        throw std::invalid_argument(QStringLiteral("%1: %2 botões de opção para %3 códigos")
                                        .arg(group->objectName())
                                        .arg(radios.size())
                                        .arg(codes.size())
                                        .toStdString());
    }
    // The button's id is its index into codes_, which showValue and storeValue rely on.
    for (int i = 0; i < radios.size(); ++i) buttons_.addButton(radios[i], i);
    connect(&buttons_, &QButtonGroup::idClicked, this, [this] { userChanged(); });
    refresh();
}

void RadioGroupLink::showValue() {
    const std::optional<RecordField> f = field();
    // -1 both when there is no field and when the code is not in the list.
    const int id = f ? int(codes_.indexOf(QString::fromStdString(f->asString()))) : -1;
    if (id >= 0) {
        buttons_.button(id)->setChecked(true);
        return;
    }
    // No button stands for the value: uncheck them all, which an exclusive group refuses.
    buttons_.setExclusive(false);
    // Every button is unchecked while exclusivity is off.
    for (QAbstractButton* button : buttons_.buttons()) button->setChecked(false);
    buttons_.setExclusive(true);
}

void RadioGroupLink::showEditable(bool editable) {
    for (QAbstractButton* button : buttons_.buttons()) setInputReadOnly(button, !editable);
}

void RadioGroupLink::storeValue(const RecordField& field) {
    const int id = buttons_.checkedId();
    // With no button checked (id -1), an empty code is stored.
    storeCode(field, id < 0 ? QString() : codes_[id]);
}

}  // namespace vnd::fw
