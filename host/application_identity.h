#pragma once
// Who the program is to Qt and to the desktop: organisation and application names (which
// also place its QSettings), version, icon and menu entry, and the name users know it by.
//
// The program sets no application display name: the window system would append it to the
// title of every top-level window, so that a message box read "Erro — Retaguarda de Vendas"
// and the main window named the program twice. The main window carries the name instead.

#include <QString>

namespace vnd::host {

// "Retaguarda de Vendas": the main window's title and the first line of the "Sobre" box.
QString programName();

// Sets the identity on the running application; call once, right after it is made.
void identifyApplication();

}  // namespace vnd::host
