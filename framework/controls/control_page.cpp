#include "framework/controls/control_page.h"

#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "framework/core/consiste_error.h"

namespace vnd::fw {
namespace {

// The record set a control shows: its own vndDataSet or that of its nearest container.
QString recordSetOf(const QWidget* control) {
    for (const QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant name = widget->property("vndDataSet");
        if (name.isValid()) return name.toString();
    }
    return {};
}

}  // namespace

QWidget* boundControl(QWidget* root, const QString& recordSet, const QString& field) {
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (control->property("vndField").toString().compare(field, Qt::CaseInsensitive) == 0 &&
            recordSetOf(control).compare(recordSet, Qt::CaseInsensitive) == 0) {
            return control;
        }
    }
    return nullptr;
}

void showPageOf(QWidget* control, QWidget* within) {
    if (control == nullptr || within == nullptr || !within->isAncestorOf(control)) return;
    for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr && ancestor != within;
         ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->widget(index)->isAncestorOf(control)) continue;
            tabs->setTabEnabled(index, true);
            tabs->setCurrentIndex(index);
        }
    }
}

void refuseAt(QWidget* control, QWidget* within, const QString& text) {
    showPageOf(control, within);
    if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
    refuse(text);
}

}  // namespace vnd::fw
