#include "screens/pargeral/store/loja_rules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <utility>

#include "framework/controls/required_control.h"
#include "screens/pargeral/store/loja_enabling.h"
#include "screens/pargeral/store/loja_lookups.h"

namespace vnd::screens {
namespace {

// Occurrence groups checked only while their box is checked.
constexpr std::pair<const char*, const char*> kGroupsOfBoxes[] = {
    {"dbcIDSOLOBSPED", "dbeCDGRPOCORPED"},
    {"dbcIDSOLOBSCAN", "dbeCDGRPOCORCAN"},
    {"dbcIDSOLOBSCANCUP", "dbeCDGRPOCORCANCUP"},
    {"dbcIDSOLOBSDESC", "dbeCDGRPOCORDESC"},
};

}  // namespace

LojaRules::LojaRules(QWidget* lojaPage, LojaLookups& lookups)
    : page_(lojaPage), lookups_(lookups) {}

LojaRules::~LojaRules() = default;

void LojaRules::cdsLOJABeforePost() {
    checkProducts();
    checkPeopleAndGroups();
    checkSalesManagement();
}

void LojaRules::checkProducts() {
    if (checked("dbcIDCOUVERART")) lookups_.check("medCDARVCOUVER");
    if (checked("dbcIDCONSUMAMIN")) {
        lookups_.check("medCDARVCONSUM");
        lookups_.check("medCDARVCONSUF");
    }
    const bool serviceCharged = radioValue("dbrIDCOMISVENDA") != QLatin1String("N");
    if (serviceCharged && radioValue("dbrTratamentoTaxa") == QLatin1String("P")) {
        lookups_.check("medCdArqProdTaxa");
    }
    if (radioValue("dbrTaxaEntrega") == QLatin1String("P")) lookups_.check("medCdArqProdEntr");
}

void LojaRules::checkPeopleAndGroups() {
    if (checked("dbcIDUTIVENDPAD")) lookups_.check("dbeCDVENDPADRAO");
    for (const auto& [box, code] : kGroupsOfBoxes) {
        if (checked(box)) lookups_.check(code);
    }
    if (!fw::requiredControl<QLineEdit>(page_, "dbeCDGROBENVMENSP")->text().isEmpty()) {
        lookups_.check("dbeCDGROBENVMENSP");
    }
}

void LojaRules::checkSalesManagement() {
    for (const char* code : {"dbelCDTABEPREC", "dbeCDTIPOOPERLOJA", "dbeNrMesaPadrao",
                             "dbeCDALMOXARIFE", "dbeCDLOCALESTOQ"}) {
        lookups_.check(code);
    }
}

bool LojaRules::checked(const char* box) const {
    return fw::requiredControl<QCheckBox>(page_, box)->isChecked();
}

QString LojaRules::radioValue(const char* group) const {
    return LojaEnabling::valueOf(fw::requiredControl<QGroupBox>(page_, group));
}

}  // namespace vnd::screens
