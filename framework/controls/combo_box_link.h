#pragma once
// A QComboBox bound to a field, in one of two ways:
// - with coded items: each item is a stored code and the text shown for it; the combo shows the
//   text of the stored code (no item for a code outside the list) and picking an item stores its
//   code;
// - without: the items are texts; the combo shows the field's display text and picking an item
//   stores its text through the field's input translation.

#include <QComboBox>
#include <QList>
#include <QString>

#include "framework/controls/field_link.h"

namespace vnd::fw {

struct CodedItem {
    QString code;
    QString text;
};

class ComboBoxLink : public FieldLink {
    Q_OBJECT
public:
    // With coded items the combo's items are replaced by them; with none it keeps its own.
    ComboBoxLink(QComboBox* combo, DataSource* source, const QString& fieldName,
                 const QList<CodedItem>& items);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(control()); }

    bool coded_;
};

}  // namespace vnd::fw
