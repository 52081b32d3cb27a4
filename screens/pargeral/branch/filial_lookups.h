#pragma once
// The code lookups of the "Filial" tab: each code field of cdsPARAVEND with its name field,
// search button and exit validation (pad, look up, write the name, or fail with the field's
// message, the focus back in the code edit and the record set still in edit), plus the
// default client chosen by its tax number. The controls are found by object name in the
// tab's page, so the lookups work on whatever layout the page has.
//
// Lookups on the host's database (client, cost centre, consumer type, operator, price table,
// series, product group, NoCash register) make the sub-tab holding the code current when they
// fail; the lookups by remote method (withdrawal type, sector, allowance, place) and the
// NoCash register only move the focus. The product family is looked up among the families of
// the branch in the filter (medFilial); a search list that cannot be loaded is reported and
// left empty.

#include <QObject>
#include <memory>

#include "framework/screens/padrao_grid.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class FilialLookups : public QObject {
    Q_OBJECT
public:
    // Built after the page's controls exist and after cdsPARAVEND is registered in the screen,
    // before the screen's FormCreate binds the controls. Registers the auxiliary record sets
    // (cdsTipoReti, cdsSetor, cdsFamiliaSaldo, cdsVerbaConsumo, cdsLocalConsumo) in the
    // screen. Throws std::logic_error naming a control or record set that is missing.
    FilialLookups(fw::TfrmPadraoGrid& screen, QWidget* filialPage, ConnectionSource netParGeral);
    ~FilialLookups() override;

    // --- exit validations, also run by the before-post rules of cdsPARAVEND; each does
    // nothing unless cdsPARAVEND is in edit or insert state, and aborts on failure
    void dbeCDOPERADORExit();
    void medNRINSJURCLIEExit();
    void dbeCDCCUSCLIEExit();
    void dbeCDTIPOCONSExit();
    void dbeCdFamiSaldPadrExit();
    void dbeCDTABEPRECExit();
    void dbeCDSERIEExit();
    void Vd_TipoReti();
    void Vd_Setor();
    void dbeCDGRPRODPDVExit();
    void dbeCDCAIXANOCASHExit();
    void Vd_Verba();
    void Vd_Local();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
