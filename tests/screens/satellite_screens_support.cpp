/*
 * Builds each satellite screen of screens/auxiliary by folder name and checks that the source tree
 * holds no satellite folder the table leaves out. Each maker default-constructs its screen and
 * runs FormCreate before handing it back as a QWidget, so errors raised by a create handler come
 * out of the maker call itself. The table is a function-local static built on the first call to
 * satelliteScreens(). unlistedSatelliteFolders() reads that same table and compares it against the
 * folders found under VND_SOURCE_DIR.
 */
#include "satellite_screens_support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "screens/auxiliary/atuacaixa/frm_atua_caixa.h"
#include "screens/auxiliary/autoprod/frm_auto_prod.h"
#include "screens/auxiliary/cadautcons/frm_cad_aut_cons.h"
#include "screens/auxiliary/cadautomimp/frm_cad_autom_imp.h"
#include "screens/auxiliary/exportimp/frm_export_imp.h"
#include "screens/auxiliary/impaliqibpt/frm_imp_aliq_ibpt.h"
#include "screens/auxiliary/relparam/frm_rel_param.h"

namespace vnd::testing {
namespace {

// Runs the create handler before returning, so the screen's controls are already bound when a
// caller receives it.
template <class Screen>
std::unique_ptr<QWidget> created() {
    auto screen = std::make_unique<Screen>();
    screen->FormCreate();
    return screen;
}

}  // namespace

const std::map<std::string, SatelliteMaker>& satelliteScreens() {
    // Each lambda makes a new screen on every call; only the map itself is shared.
    static const std::map<std::string, SatelliteMaker> screens = {
        {"autoprod", [] { return created<auxiliary::TfrmAutoProd>(); }},
        {"cadautcons", [] { return created<auxiliary::TfrmCadAutCons>(); }},
        {"cadautomimp", [] { return created<auxiliary::TfrmCadAutomImp>(); }},
        {"exportimp", [] { return created<auxiliary::TfrmExportImp>(); }},
        {"atuacaixa", [] { return created<auxiliary::TfrmAtuaCaixa>(); }},
        {"relparam", [] { return created<auxiliary::TfrmRelParam>(); }},
        {"impaliqibpt", [] { return created<auxiliary::TfrmImpAliqIBPT>(); }},
    };
    return screens;
}

std::vector<std::string> unlistedSatelliteFolders() {
    // Throws std::runtime_error when the variable is not set; the scan needs the source tree.
    const char* source = std::getenv("VND_SOURCE_DIR");
    if (source == nullptr) throw std::runtime_error("VND_SOURCE_DIR não definido");
    std::vector<std::string> unlisted;
    for (const auto& folder :
         std::filesystem::directory_iterator(std::filesystem::path(source) / "screens/auxiliary")) {
        const std::string name = folder.path().filename().string();
        // Skips plain files and the "shared" and "history" folders, which hold no satellite that
        // these makers create.
        if (!folder.is_directory() || name == "shared" || name == "history") continue;
        // Each missing folder is reported as a path, e.g. a folder "foo" yields
        // "screens/auxiliary/foo". The order follows directory_iterator, which is unspecified.
        if (!satelliteScreens().contains(name)) unlisted.push_back("screens/auxiliary/" + name);
    }
    return unlisted;
}

}  // namespace vnd::testing
