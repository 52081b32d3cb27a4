#pragma once
// The controls that the rules of the branch parameter record act on, found by object name in
// the "Filial" page, so that the rules follow whatever layout the page has.

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace vnd::screens {

// The control of that name and kind inside `page`; a missing one is a fault of the page's
// layout, reported with the name.
template <class Control = QWidget>
Control* ruleControl(QWidget* page, const char* name) {
    auto* control = page->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        throw std::logic_error(std::string("A página \"Filial\" não tem o controle ") + name + ".");
    }
    return control;
}

}  // namespace vnd::screens
