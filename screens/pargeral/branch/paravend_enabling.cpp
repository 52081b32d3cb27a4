/*
 * Builds one Rule per group of controls, found by object name in the page, and keeps them in
 * rules_. The driver boxes and the extra trigger boxes of each rule are connected so that a toggle
 * runs that rule again, and applyAll runs every rule. A rule enables its enabled controls while
 * any driver is checked and its disabled controls while none is.
 */
#include "screens/pargeral/branch/paravend_enabling.h"

#include <QCheckBox>
#include <algorithm>

#include "framework/controls/required_control.h"

namespace vnd::screens {

ParavendEnabling::ParavendEnabling(QWidget* page) {
    // The consolidation start date follows its own box; the negative-stock box only makes the
    // rule run again.
    add(page, {"dbcIDCONSUMIOBR"}, {"dbcPermiteCon"}, {"depDTINITESCONS"});
    add(page, {"dbcLanAntDP"}, {}, {"dbeNRLanAntDP"});
    add(page, {"dbcLanPosDP"}, {}, {"dbeNRLanPosDP"});
    add(page, {"dbcNsuDoc"}, {}, {"lblDigMaxNSU", "dbeDigMaxNSU"});
    add(page, {"ddbcIntHotel"}, {}, {"lblStringHotel", "dbeStringHotel", "btnStringHotel"});
    add(page, {"dbcDotzVenda"}, {}, {"dbcCpfDotz"});
    add(page, {"dbcIMPLOGONF"}, {}, {"dbeNRPOSNVBEMA", "dbeNRPOSNV1EPSON", "dbeNRPOSNV2EPSON"});
    // With the subsidy control the remaining subsidy is printed, without it the total.
    add(page, {"dbcConSubDes"}, {}, {"dbcIDIMPRSUBSREST"}, {"dbcIDIMPRVRTOTSUBS"});
    add(page, {"dbcIDEXTCONSONLINE"}, {}, {"lblExtConsOnline", "dbeCDURLWSEXTCONS"});
    add(page, {"dbcIDUTILFID4ALL"}, {}, {"lblCDURLWSFID4ALL", "dbeCDURLWSFID4ALL"});
    add(page, {"dbcIDUTICONSONLINE"}, {}, {"lblCDURLCONSONLINE", "dbeCDURLCONSONLINE"});
    add(page, {"dbcIDUTLWIBX"}, {},
        {"lblIDWIBXENTERP", "dbeIDWIBXENTERP", "lblIDWIBXTOKEN", "dbeIDWIBXTOKEN",
         "lblIDWIBXSELLER", "dbeIDWIBXSELLER"});
    add(page, {"dbcIDUTLAPICRACHA"}, {},
        {"lblCDURLAPICRACHA", "dbeCDURLAPICRACHA", "lblCDAPIKEYCRACHA", "dbeCDAPIKEYCRACHA"});
    add(page, {"dbcIDLIMPMESAPOS"}, {},
        {"lblCDURLLIMPMESAPOS", "dbeCDURLLIMPMESAPOS", "lblCDAPIKEYLIMPMES", "dbeCDAPIKEYLIMPMES"});
    add(page, {"dbcIDUTILFIDUDS"}, {}, {"lblCDURLWSFIDUDS", "dbeCDURLWSFIDUDS"});
    add(page, {"dbcIDUTILINTEPROMO"}, {},
        {"lblCDURLINTEPROMO", "dbeCDURLINTEPROMO", "dbcIDVALISCOMBO"});
    // Any one of these three boxes enables the four database fields; they are disabled only when
    // all three are clear.
    add(page, {"dbcIDDEBCONSCENTRAL", "dbcIDEXTCONSCENTRAL", "dbcIDSENCONSCENTRAL"}, {},
        {"lblNMSQLNAMEDB", "dbeNMSQLNAMEDB", "lblNMSQLSCHEMADB", "dbeNMSQLSCHEMADB"});
    add(page, {"dbcIDUTILINTVALPRE"}, {},
        {"lblCDURLINTVALPRE", "dbeCDURLINTVALPRE", "lblNRSEGREQVALPRE", "dbeNRSEGREQVALPRE",
         "lblSEGUNDOSVALPRE"});
    add(page, {"dbcIDUTICOREBANC"}, {},
        {"lblCDURLCOREBANC", "dbeCDURLCOREBANC", "lblNRTEMPOCOREBANC", "dbeNRTEMPOCOREBANC",
         "lblSEGUNDOCOREBANC"});
    // The XML directory and the ticket size matter to the comanda integration only; the
    // Solid Ticket box runs the rule again.
    add(page, {"dbcIdGeraArqXml"}, {"chkIntegraSolidTicket"},
        {"lblDirGeraArqXml", "dbeDirGeraArqXml", "lblQtdeDigCom", "dbcQtdeDigCom"});
}

// Controls are looked up once, when the rule is built; the triggers are the drivers plus the
// alsoOn boxes, which run the rule again without counting in its condition.
void ParavendEnabling::add(QWidget* page, std::vector<const char*> drivers,
                           std::vector<const char*> alsoOn, std::vector<const char*> enabled,
                           std::vector<const char*> disabled) {
    Rule rule;
    for (const char* name : drivers) {
        rule.drivers.push_back(fw::requiredControl<QCheckBox>(page, name));
    }
    for (const char* name : enabled) {
        rule.enabled.push_back(fw::requiredControl<QWidget>(page, name));
    }
    for (const char* name : disabled) {
        rule.disabled.push_back(fw::requiredControl<QWidget>(page, name));
    }
    std::vector<QCheckBox*> triggers = rule.drivers;
    for (const char* name : alsoOn) triggers.push_back(fw::requiredControl<QCheckBox>(page, name));
    // The connections capture the rule's index, not its address, because later push_backs may move
    // the vector's elements.
    const std::size_t index = rules_.size();
    rules_.push_back(std::move(rule));
    for (QCheckBox* box : triggers) {
        connect(box, &QCheckBox::toggled, this, [this, index] { apply(rules_[index]); });
    }
}

// Runs every rule whether or not a box toggled, e.g. for the first row, when the controls still
// have their design state.
void ParavendEnabling::applyAll() {
    for (const Rule& rule : rules_) apply(rule);
}

// Example: with dbcConSubDes checked, dbcIDIMPRSUBSREST is enabled and dbcIDIMPRVRTOTSUBS
// disabled; with it clear, the reverse.
void ParavendEnabling::apply(const Rule& rule) {
    const bool on = std::any_of(rule.drivers.begin(), rule.drivers.end(),
                                [](const QCheckBox* box) { return box->isChecked(); });
    for (QWidget* control : rule.enabled) control->setEnabled(on);
    for (QWidget* control : rule.disabled) control->setEnabled(!on);
}

}  // namespace vnd::screens
