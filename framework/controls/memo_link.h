#pragma once
// A QPlainTextEdit bound to a text or memo field. Typing stops at the field's width, as in a
// line edit: characters for a text field, UTF-8 bytes for a limited memo; a change that would
// go beyond it (a key, a paste) is undone. A memo made read-only in its .ui file stays
// read-only in every state.

#include <QPlainTextEdit>

#include "framework/controls/field_link.h"

namespace vnd::fw {

class MemoLink : public FieldLink {
    Q_OBJECT
public:
    MemoLink(QPlainTextEdit* memo, DataSource* source, const QString& fieldName);

protected:
    void showValue() override;
    void showEditable(bool editable) override;
    void storeValue(const RecordField& field) override;

private:
    QPlainTextEdit* memo() const { return static_cast<QPlainTextEdit*>(control()); }
    void textChanged();
    bool beyondWidth(const QString& text) const;

    bool designReadOnly_;
    QString accepted_;  // the text as shown or last typed within the width
};

}  // namespace vnd::fw
