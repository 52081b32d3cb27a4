/*
 * findChildren searches recursively, so nested controls change too; a null container does nothing.
 */
#include "framework/core/consiste_widgets.h"

#include <QWidget>

namespace vnd::fw {

void SetChildEnabled(QWidget* container, bool enabled) {
    if (container == nullptr) return;
    for (QWidget* child : container->findChildren<QWidget*>()) child->setEnabled(enabled);
}

}  // namespace vnd::fw
