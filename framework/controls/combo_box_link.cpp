/*
 * Binds a combo box to a field, either through item data that holds stored codes or through item
 * texts, and stores the user's pick.
 */
#include "framework/controls/combo_box_link.h"

#include <QLineEdit>

#include "framework/controls/edit_colours.h"
#include "framework/controls/read_only_input.h"

namespace vnd::fw {

ComboBoxLink::ComboBoxLink(QComboBox* combo, DataSource* source, const QString& fieldName,
                           const QList<CodedItem>& items)
    : FieldLink(combo, source, fieldName), coded_(!items.isEmpty()) {
    // In coded mode the designer's items are replaced, and each code rides as the item's data.
    if (coded_) {
        combo->clear();
        for (const CodedItem& item : items) combo->addItem(item.text, item.code);
    }
    followEditColours(combo);
    // activated fires only on user picks, not on setCurrentIndex from showValue.
    connect(combo, &QComboBox::activated, this, [this] { userChanged(); });
    refresh();
}

void ComboBoxLink::showValue() {
    const std::optional<RecordField> f = field();
    if (!f) {
        combo()->setCurrentIndex(-1);
        return;
    }
    const QString shown = QString::fromStdString(coded_ ? f->asString() : f->displayText());
    // A code or text not among the items gives index -1, which clears the selection.
    const int index = coded_ ? combo()->findData(shown) : combo()->findText(shown);
    combo()->setCurrentIndex(index);
    // An editable uncoded combo still shows a value that is not in the list by typing it into its
    // text.
    if (index < 0 && combo()->isEditable() && !coded_) combo()->setEditText(shown);
}

void ComboBoxLink::showEditable(bool editable) {
    setInputReadOnly(combo(), !editable);
    // An editable combo's line edit would otherwise still accept typing.
    if (QLineEdit* text = combo()->lineEdit()) text->setReadOnly(!editable);
}

void ComboBoxLink::storeValue(const RecordField& field) {
    if (coded_) {
        // With no item selected, currentData is invalid and an empty code is stored.
        storeCode(field, combo()->currentData().toString());
    } else {
        field.setText(combo()->currentText().toStdString());
    }
}

}  // namespace vnd::fw
