/*
 * Loads the branch's registers into this check's own record set, looks for a row whose emission
 * type is the text "FNC", and closes the set before returning or raising.
 */
#include "screens/pargeral/branch/fnc_registers.h"

#include <stdexcept>

#include "gateway/remote_record_set.h"

namespace vnd::screens {

FncRegisters::FncRegisters(ConnectionSource connection, QWidget* mainWindow)
    : connection_(std::move(connection)), registers_("cdsCaixaFnc"), wait_(mainWindow) {}

bool FncRegisters::anyTransmittingThroughFnc(const std::string& branch) {
    loadRecordSet(connection_(), "getCAIXA", {branch}, registers_, wait_);
    const int emission = registers_.fieldIndex("IDTPEMISSAOVENDALO");
    // Without this field there is no answer, so the set is closed and the check fails rather than
    // answering false.
    if (emission < 0) {
        registers_.close();
        throw std::runtime_error(
            "A lista de caixas da filial não traz o tipo de emissão (IDTPEMISSAOVENDALO).");
    }
    bool found = false;
    for (int row = 0; row < registers_.rowCount() && !found; ++row) {
        const Value value = registers_.valueAt(row, emission);
        const auto* text = std::get_if<std::string>(&value);
        found = text != nullptr && *text == "FNC";
    }
    registers_.close();
    return found;
}

}  // namespace vnd::screens
