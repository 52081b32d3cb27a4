#pragma once
// Default of a branch filter: the host's current branch. An operator restricted to that branch
// (ModuFili) cannot change it, so the edit and its search button are then disabled.

class QLineEdit;
class QWidget;

namespace vnd::screens {

// Shows the host's current branch code in `branch` and its name in `name` (the code first:
// a change of the code may clear the name). Enables `branch` and `search` only when the host
// does not restrict the operator to that branch.
void TrataFili(QLineEdit* branch, QLineEdit* name, QWidget* search);

}  // namespace vnd::screens
