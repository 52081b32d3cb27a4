/*
 * Keeps a list of enabling rules for the store pages. Each rule is a closure that reads a deciding
 * check box or radio group and then enables, disables or flags as mandatory the controls it
 * governs. The constructor and onChecked append each rule to rules_ and connect it to the toggled
 * signals of its drivers, so a rule reruns whenever one of its drivers changes. applyAll runs
 * every rule to resync the page after the row changes. Radio groups are read through valueOf,
 * which maps the checked button to a code list stored on the group.
 */
#include "screens/pargeral/store/loja_enabling.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

#include "framework/controls/edit_colours.h"
#include "framework/controls/required_control.h"

namespace vnd::screens {
namespace {

void enable(const std::vector<QWidget*>& controls, bool on) {
    for (QWidget* control : controls) control->setEnabled(on);
}

}  // namespace

LojaEnabling::LojaEnabling(QWidget* page) : page_(page) {
    onChecked({"dbcIDCOUVERART"}, {"lblProdCouver", "medCDARVCOUVER", "btnProdCouver"},
              {"medCDARVCOUVER"});
    // This rule sits at index 1 of rules_, and the end of the constructor connects two more check
    // boxes to it by that index. Changing the number or order of the onChecked calls before it
    // would attach those boxes to another rule.
    onChecked({"dbcIDCONSUMAMIN"},
              {"lblConsM", "medCDARVCONSUM", "btnConsM", "lblConsF", "medCDARVCONSUF", "btnConsF"},
              {"medCDARVCONSUM", "medCDARVCONSUF"});
    onChecked({"dbcIDUTIVENDPAD"}, {"lblVendedor", "dbeCDVENDPADRAO", "btnVendedor"},
              {"dbeCDVENDPADRAO"});
    onChecked({"dbcIDSOLOBSPED"}, {"lblGrupoPed", "dbeCDGRPOCORPED", "btnGrupoPed"},
              {"dbeCDGRPOCORPED"});
    onChecked({"dbcIDSOLOBSCAN"}, {"lblGrupoCan", "dbeCDGRPOCORCAN", "btnGrupoCan"},
              {"dbeCDGRPOCORCAN"});
    onChecked({"dbcIDSOLOBSCANCUP"}, {"lblGrupoCanCup", "dbeCDGRPOCORCANCUP", "btnGrupoCanCup"},
              {"dbeCDGRPOCORCANCUP"});
    // This rule has two drivers. The obligation box is enabled while either cancel box is checked,
    // because the rule combines its drivers with any_of.
    onChecked({"dbcIDSOLOBSCAN", "dbcIDSOLOBSCANCUP"}, {"dbcObrigaObsCan"});
    onChecked({"dbcIDSOLOBSDESC"}, {"lblGrupoDesc", "dbeCDGRPOCORDESC", "btnGrupoDesc"},
              {"dbeCDGRPOCORDESC"});
    onChecked({"dbcCupomTroca"}, {"dbePrazoTroca", "lblPrazoTroca"}, {"dbePrazoTroca"});
    onChecked({"dbeExibeSugestiva"}, {"dbeMsgSugestiva"});
    onChecked({"dbcIDLUGARMESA"}, {"dbcCortePedPos"});
    onChecked({"dbcUtilLoggi"},
              {"dbeLinkPHP", "lblLinkPHP", "dbeEmailFilial", "lblEmailFilial", "dbeApiKey",
               "lblApiKey"});
    onChecked({"dbcUtilCRMBonus"},
              {"dbeCrmUrl", "lblCrmUrl", "dbeCrmAut", "lblCrmAut", "dbeCrmCodLoja",
               "lblCrmCodLoja"});
    onChecked({"DBCheckBox18"}, {"dbeCDURLROT", "lblCDURLROT"});

    fw::followEditColours(control("dbeVRCOMISVENDA"));
    fw::followEditColours(control("medCdArqProdTaxa"));
    // The service-charge rule reads both radio groups, so a change in either of them must rerun
    // it.
    rules_.emplace_back([this] { applyServiceCharge(); });
    for (const char* driver : {"dbrIDCOMISVENDA", "dbrTratamentoTaxa"}) {
        // rules_.back() is read right after emplace_back, so the connection takes the rule just
        // added. connect stores its own copy of the functor, so later growth of rules_ does not
        // affect it.
        follow(control(driver), rules_.back());
    }
    auto* delivery = fw::requiredControl<QGroupBox>(page_, "dbrTaxaEntrega");
    QWidget* deliveryProduct = control("medCdArqProdEntr");
    fw::followEditColours(deliveryProduct);
    // The delivery product edit and its button are usable, and the edit is mandatory, only while
    // the delivery-fee group holds code "P". The group and the edit are found once and captured.
    rules_.emplace_back([this, delivery, deliveryProduct] {
        const bool product = valueOf(delivery) == QLatin1String("P");
        enable({deliveryProduct, control("btnProdEntr")}, product);
        fw::setMandatory(deliveryProduct, product);
    });
    follow(delivery, rules_.back());
    // Other boxes of the page run the consumption rule again.
    for (const char* also : {"dbcCNPJCupFis", "dbcProducao"}) follow(control(also), rules_[1]);
}

// Builds one rule from control names. The dependants are enabled while any driver box is checked,
// and the mandatory subset is flagged mandatory at the same time. All names are resolved here,
// once.
void LojaEnabling::onChecked(std::vector<const char*> drivers,
                             std::vector<const char*> dependants,
                             std::vector<const char*> mandatory) {
    std::vector<QCheckBox*> boxes;
    for (const char* name : drivers) boxes.push_back(fw::requiredControl<QCheckBox>(page_, name));
    std::vector<QWidget*> controls;
    for (const char* name : dependants) controls.push_back(control(name));
    std::vector<QWidget*> keys;
    for (const char* name : mandatory) {
        keys.push_back(control(name));
        fw::followEditColours(keys.back());
    }
    rules_.emplace_back([boxes, controls, keys] {
        // With an empty driver list any_of yields false, which would keep the controls disabled
        // for good. Every call in the constructor passes at least one box.
        const bool on = std::any_of(boxes.begin(), boxes.end(),
                                    [](const QCheckBox* box) { return box->isChecked(); });
        enable(controls, on);
        for (QWidget* key : keys) fw::setMandatory(key, on);
    });
    for (QCheckBox* box : boxes) follow(box, rules_.back());
}

void LojaEnabling::follow(QWidget* driver, const std::function<void()>& rule) {
    // A check box drives through its own toggled signal. Any other widget is treated as a radio
    // group, and every radio button inside it is connected, at any depth. Switching the checked
    // item can therefore run the rule once per toggled button. The rules only set state from the
    // current values, so a repeated run gives the same result.
    if (auto* box = qobject_cast<QCheckBox*>(driver)) {
        // The connection context is this object, so the connections end when it is destroyed.
        connect(box, &QCheckBox::toggled, this, rule);
        return;
    }
    for (QRadioButton* item : driver->findChildren<QRadioButton*>()) {
        connect(item, &QRadioButton::toggled, this, rule);
    }
}

// Service charged (not N) opens the treatment; the percentages follow S; the two service
// products follow an enabled treatment P.
void LojaEnabling::applyServiceCharge() {
    // If the charge is "S", the three percentages are enabled and the first one is mandatory. If
    // it is "N", the treatment group is disabled as well. Any other code keeps the treatment group
    // open with the percentages disabled.
    const QString charge = valueOf(fw::requiredControl<QGroupBox>(page_, "dbrIDCOMISVENDA"));
    QWidget* percentage = control("dbeVRCOMISVENDA");
    enable({percentage, control("dbeVRCOMISVENDA2"), control("dbeVRCOMISVENDA3")},
           charge == QLatin1String("S"));
    fw::setMandatory(percentage, charge == QLatin1String("S"));

    auto* treatment = fw::requiredControl<QGroupBox>(page_, "dbrTratamentoTaxa");
    treatment->setEnabled(charge != QLatin1String("N"));
    // The product edits need the treatment group enabled and holding "P". Their mandatory flag,
    // however, follows "P" alone.
    const bool product = valueOf(treatment) == QLatin1String("P");
    enable({control("medCdArqProdTaxa"), control("btnProdTaxa"), control("medCdArqProdTaxaExcede"),
            control("btnProdTaxaExcede")},
           treatment->isEnabled() && product);
    fw::setMandatory(control("medCdArqProdTaxa"), product);
}

void LojaEnabling::applyAll() {
    // Runs the rules in the order they were added. Each rule reads the controls directly instead
    // of another rule's result.
    for (const auto& rule : rules_) rule();
}

QString LojaEnabling::valueOf(const QGroupBox* group) {
    // The group's vndCodes property lists codes separated by ';', matched by position to the radio
    // buttons in findChildren order. For example, "S;N;P" with the second button checked returns
    // "N". Buttons or codes past the shorter list are ignored, and no checked button gives an
    // empty string.
    const QStringList codes = group->property("vndCodes").toString().split(QLatin1Char(';'));
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < items.size() && i < codes.size(); ++i) {
        if (items[i]->isChecked()) return codes[i];
    }
    return {};
}

QWidget* LojaEnabling::control(const char* name) const {
    return fw::requiredControl<QWidget>(page_, name);
}

}  // namespace vnd::screens
