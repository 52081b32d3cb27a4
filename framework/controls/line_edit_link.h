#pragma once
// A QLineEdit bound to a field. The edit mask is the field's (FieldProperties::editMask) when it
// has one, else the edit's own "vndEditMask" property (edit_mask_support.h). Without a mask,
// the user types or pastes at most the field's width (string fields) and at most the length
// limit set in the .ui file (every field, numbers included); a longer value shown from the
// record is not cut. An edit made read-only in its .ui file (a name beside a code) stays read-only in every
// state.

#include <QLineEdit>

#include "framework/controls/edit_mask.h"
#include "framework/controls/field_link.h"

namespace vnd::fw {

class LineEditLink : public FieldLink {
    Q_OBJECT
public:
    LineEditLink(QLineEdit* edit, DataSource* source, const QString& fieldName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(control()); }
    // Applies the mask in force for the current field.
    void applyMask();
    // Cuts what the user inserted (a paste, a drop) to the room left by the .ui limit, as the
    // key filter does for typed characters.
    void keepDesignLimit(const QString& edited);

    static constexpr int kNoLimit = 32767;  // QLineEdit's own default

    QString ownMask_;      // the edit's mask from its .ui file, used when the field has none
    int designLimit_;      // the edit's length limit from its .ui file (kNoLimit: none)
    bool designReadOnly_;  // read-only in its .ui file: never typed into
    EditMask mask_;
    QString previous_;     // the edit's text before its last change
    QString current_;      // and after it
};

}  // namespace vnd::fw
