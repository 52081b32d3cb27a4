/*
 * Holds the single definition of the main screen's instance guard.
 */
#include "module/module_state.h"

#include "screens/pargeral/frame/frm_par_geral.h"

namespace vnd::module {

QPointer<pargeral::TfrmParGeral> frmParGeral;

}  // namespace vnd::module
