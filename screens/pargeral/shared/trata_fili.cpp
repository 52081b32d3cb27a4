/*
 * Fills a branch filter with the host's branch and its name, and disables the edit and the search
 * button while ModuFili holds.
 */
#include "screens/pargeral/shared/trata_fili.h"

#include <QLineEdit>

#include "framework/core/host_values.h"

namespace vnd::screens {

void TrataFili(QLineEdit* branch, QLineEdit* name, QWidget* search) {
    branch->setText(fw::FiliProc());
    name->setText(fw::NomeFiliProc());
    const bool free = !fw::ModuFili();
    branch->setEnabled(free);
    search->setEnabled(free);
}

}  // namespace vnd::screens
