#pragma once
// A control of a page found by its object name, for code that wires controls it did not create
// (a .ui file's): a missing control is a programming error of the page, never a silent null.

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace vnd::fw {

// Throws std::logic_error naming the page and the control when `root` holds no `Widget` of
// that name.
template <class Widget>
Widget* requiredControl(const QWidget* root, const char* name) {
    auto* found = root->findChild<Widget*>(QString::fromLatin1(name));
    if (!found) {
        throw std::logic_error("A página " + root->objectName().toStdString() +
                               " não tem o controle " + name + ".");
    }
    return found;
}

}  // namespace vnd::fw
