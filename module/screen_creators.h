#pragma once
// The screen creators behind the module's exports, on the user-interface thread. An error while
// a screen is created propagates and no instance is kept, so the next call creates the screen
// again. The satellite screens are modal: their creators return when the screen is closed.

#include <QString>

namespace vnd::module {

// Creates the main screen when it does not exist, then shows it (a child window of the host's
// MDI area when there is one), brought forward and neither minimised nor maximised.
void IniProc();

// Satellites with a creation guard: a call while the screen is open brings it forward.
void CriaAutoProd();
void CriaCadAutoCons();
void CriaCadAutImp();
void CriaExportImp();
void criaAtuaCaixa();

// Satellites created anew on every call.
void CriaRelParametro();
// The branch is shown as "code - name".
void CriaImpAliqIBPT(const QString& branchCode, const QString& branchName);

}  // namespace vnd::module
