#pragma once
// Finding the control of a field and bringing it before the user: the control bound to a
// field, the sub-tabs that hold a control, and the refusal at a control that a failed check
// ends with.

#include <QString>

class QWidget;

namespace vnd::fw {

// The control under `root` bound to the field of the record set (its vndField, and the
// vndDataSet it or its nearest container sets); failing that, the code edit whose lookup writes
// the field (its vndLookupFields: a row's code typed in an unbound edit, a copied field); null
// when no control shows the field.
QWidget* boundControl(QWidget* root, const QString& recordSet, const QString& field);

// Makes every tab page between `within` and the control current, enabling its tab first (a
// sub-tab locked while another one is edited). Nothing happens for a control outside `within`.
void showPageOf(QWidget* control, QWidget* within);

// Shows the page of the control, focuses it, shows the text as an error and refuses the
// operation in progress (vnd::Abort). A null control only shows the text.
[[noreturn]] void refuseAt(QWidget* control, QWidget* within, const QString& text);

}  // namespace vnd::fw
