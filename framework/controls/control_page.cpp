/*
 * Finds the control that shows a record set's field and brings it before the user by opening each
 * tab page that holds it, then refusing with its error.
 */
#include "framework/controls/control_page.h"

#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "framework/core/consiste_error.h"

namespace vnd::fw {
namespace {

// The record set a control shows: its own vndDataSet or that of its nearest container.
QString recordSetOf(const QWidget* control) {
    // Only vndDataSet counts, not vndDataSource. A control with none above it gives an empty name.
    for (const QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant name = widget->property("vndDataSet");
        if (name.isValid()) return name.toString();
    }
    return {};
}

}  // namespace

QWidget* boundControl(QWidget* root, const QString& recordSet, const QString& field) {
    // Names are compared case-insensitively, like the field names below.
    const auto showsRecordSet = [&recordSet](const QWidget* control) {
        return recordSetOf(control).compare(recordSet, Qt::CaseInsensitive) == 0;
    };
    const QList<QWidget*> controls = root->findChildren<QWidget*>();
    // The first pass has priority: a directly bound control wins over a lookup edit that also
    // writes the field, and the first match in findChildren order is returned.
    for (QWidget* control : controls) {
        if (control->property("vndField").toString().compare(field, Qt::CaseInsensitive) == 0 &&
            showsRecordSet(control)) {
            return control;
        }
    }
    // A field no control is bound to may be written by the lookup of a code edit.
    for (QWidget* control : controls) {
        if (control->property("vndLookupFields")
                .toStringList()
                .contains(field, Qt::CaseInsensitive) &&
            showsRecordSet(control)) {
            return control;
        }
    }
    return nullptr;
}

void showPageOf(QWidget* control, QWidget* within) {
    if (control == nullptr || within == nullptr || !within->isAncestorOf(control)) return;
    // The walk runs from the control's parent up to `within`, which is excluded. For nested tabs
    // (an outer tab holding a page with inner tabs), each QTabWidget on the way switches to the
    // page that contains the control.
    for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr && ancestor != within;
         ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->widget(index)->isAncestorOf(control)) continue;
            // The tab is enabled before it is made current, since a disabled tab would not show.
            tabs->setTabEnabled(index, true);
            tabs->setCurrentIndex(index);
        }
    }
}

void refuseAt(QWidget* control, QWidget* within, const QString& text) {
    // The page is shown and the control focused before refusing, so the user lands on the
    // offending control when the error appears.
    showPageOf(control, within);
    if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
    refuse(text);
}

}  // namespace vnd::fw
