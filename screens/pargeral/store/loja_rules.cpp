/*
 * Runs the store's post checks through a fw::ScreenRules built on cdsLOJA with the shared row
 * rules, inserting screen-only steps before named rules. Each step either clears the products of
 * an unchecked option or runs a code lookup when its option asks for it, reading the page's check
 * boxes and radio groups at run time. cdsLOJABeforePost runs the whole sequence. A failing lookup
 * opens and focuses its edit and rethrows, so the post stops with the record set still in edit.
 */
#include "screens/pargeral/store/loja_rules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <stdexcept>
#include <utility>

#include "framework/controls/control_page.h"
#include "framework/controls/required_control.h"
#include "rules/store/loja_rules.h"
#include "screens/pargeral/store/loja_enabling.h"
#include "screens/pargeral/store/loja_lookups.h"

namespace vnd::screens {
namespace {

// Throws when the record set isn't registered, before rules_ or any other member that refers to it
// is built.
RecordSet& registeredLoja(fw::TfrmPadraoGrid& screen) {
    RecordSet* set = screen.data().recordSet(QStringLiteral("cdsLOJA"));
    if (set == nullptr) throw std::logic_error("cdsLOJA deve ser registrado antes das suas regras.");
    return *set;
}

// Occurrence groups checked only while their box is checked.
constexpr std::pair<const char*, const char*> kGroupsOfBoxes[] = {
    {"dbcIDSOLOBSPED", "dbeCDGRPOCORPED"},
    {"dbcIDSOLOBSCAN", "dbeCDGRPOCORCAN"},
    {"dbcIDSOLOBSCANCUP", "dbeCDGRPOCORCANCUP"},
    {"dbcIDSOLOBSDESC", "dbeCDGRPOCORDESC"},
};

}  // namespace

LojaRules::LojaRules(fw::TfrmPadraoGrid& screen, QWidget* lojaPage, LojaLookups& lookups)
    : loja_(registeredLoja(screen)),
      page_(lojaPage),
      lookups_(lookups),
      rules_(std::make_unique<fw::ScreenRules>(loja_, QStringLiteral("cdsLOJA"),
                                               lojaPage, lojaPage, rules::lojaRules(),
                                               rules::lojaRuleMessages())) {
    addScreenSteps();
}

LojaRules::~LojaRules() = default;

void LojaRules::addScreenSteps() {
    // Each screen step is inserted ahead of the named rule, so that rule sees the fields the step
    // emptied.
    rules_->addStepBefore("coverCharge",
                          productsClearedUnless("dbcIDCOUVERART", {"medCDARVCOUVER"},
                                                {"CDARVCOUVER", "NMPRODCOUVER"}));
    rules_->addStepBefore(
        "minimumConsumption",
        productsClearedUnless("dbcIDCONSUMAMIN", {"medCDARVCONSUM", "medCDARVCONSUF"},
                              {"CDARVCONSUM", "CDARVCONSUF", "NMPRODCONSUM", "NMPRODCONSUF"}));
    rules_->addStepBefore("coverCharge",
                          lookup("medCDARVCOUVER", [this] { return checked("dbcIDCOUVERART"); }));
    for (const char* consumption : {"medCDARVCONSUM", "medCDARVCONSUF"}) {
        // Both consumption products are checked while the minimum-consumption box is checked.
        rules_->addStepBefore("minimumConsumption", lookup(consumption, [this] {
                                  return checked("dbcIDCONSUMAMIN");
                              }));
    }
    rules_->addStepBefore("serviceProduct",
                          lookup("medCdArqProdTaxa", [this] { return serviceProductAsked(); }));
    rules_->addStepBefore("deliveryProduct", lookup("medCdArqProdEntr", [this] {
                              // Uses the same delivery code "P" that LojaEnabling uses to open
                              // this edit.
                              return radioValue("dbrTaxaEntrega") == QLatin1String("P");
                          }));
    rules_->addStepBefore("defaultWaiter",
                          lookup("dbeCDVENDPADRAO", [this] { return checked("dbcIDUTIVENDPAD"); }));
    for (const auto& [box, code] : kGroupsOfBoxes) {
        // The box is captured by value for each pair, so each lambda tests its own box.
        rules_->addStepBefore("groups", lookup(code, [this, box] { return checked(box); }));
    }
    // The production-message group has no box. It is checked only when its edit holds text.
    rules_->addStepBefore("groups", lookup("dbeCDGROBENVMENSP", [this] {
                              return !fw::requiredControl<QLineEdit>(page_, "dbeCDGROBENVMENSP")
                                          ->text()
                                          .isEmpty();
                          }));
    for (const char* code : {"dbelCDTABEPREC", "dbeCDTIPOOPERLOJA", "dbeNrMesaPadrao",
                             "dbeCDALMOXARIFE", "dbeCDLOCALESTOQ"}) {
        // These five lookups pass no condition, so they are checked on every post, before the
        // maxDiscount rule.
        rules_->addStepBefore("maxDiscount", lookup(code));
    }
}

void LojaRules::cdsLOJABeforePost() { rules_->run(); }

std::function<void()> LojaRules::lookup(const char* codeEdit, std::function<bool()> when) {
    return [this, codeEdit, when = std::move(when)] {
        // An empty condition means the lookup always runs.
        if (when && !when()) return;
        try {
            lookups_.check(codeEdit);
        } catch (...) {
            // The code may lie on a sub-tab locked while the store is edited from another
            // one: open it, so that the focus can reach it.
            QWidget* edit = fw::requiredControl<QWidget>(page_, codeEdit);
            fw::showPageOf(edit, page_);
            edit->setFocus(Qt::OtherFocusReason);
            // Rethrows the same exception, so the post stops with the lookup's own message once
            // the edit is in view.
            throw;
        }
    };
}

std::function<void()> LojaRules::productsClearedUnless(const char* box,
                                                       std::vector<const char*> treeCodeEdits,
                                                       std::vector<const char*> shownFields) {
    return [this, box, treeCodeEdits = std::move(treeCodeEdits),
            shownFields = std::move(shownFields)] {
        // A checked box leaves the fields as they are.
        if (checked(box)) return;
        for (const char* edit : treeCodeEdits) {
            fw::requiredControl<QLineEdit>(page_, edit)->clear();
        }
        // The shown tree codes and names are nulled in the row itself, not just in the edits.
        for (const char* field : shownFields) loja_.field(field).setNull();
    };
}

bool LojaRules::serviceProductAsked() const {
    // Same condition under which LojaEnabling enables the product edit, since the treatment group
    // is enabled exactly when the charge is not "N".
    return radioValue("dbrIDCOMISVENDA") != QLatin1String("N") &&
           radioValue("dbrTratamentoTaxa") == QLatin1String("P");
}

bool LojaRules::checked(const char* box) const {
    return fw::requiredControl<QCheckBox>(page_, box)->isChecked();
}

QString LojaRules::radioValue(const char* group) const {
    // Reads codes through LojaEnabling::valueOf, so the post rules and the enabling rules
    // interpret the radio groups the same way.
    return LojaEnabling::valueOf(fw::requiredControl<QGroupBox>(page_, group));
}

}  // namespace vnd::screens
