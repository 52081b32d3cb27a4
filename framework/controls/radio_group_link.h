#pragma once
// A group box of radio buttons bound to a code field: the n-th radio button of the group (in the
// order of the .ui file) stands for the n-th code. A code outside the list checks no button;
// clicking a button stores its code.

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class RadioGroupLink : public FieldLink {
    Q_OBJECT
public:
    // Throws std::invalid_argument when the counts of buttons and codes differ.
    RadioGroupLink(QGroupBox* group, DataSource* source, const QString& fieldName,
                   const QStringList& codes);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QButtonGroup buttons_;
    QStringList codes_;
};

}  // namespace vnd::fw
