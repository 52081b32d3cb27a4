#pragma once
// The post of a store (cdsLOJA): the store's row rules (rules/store/loja_rules.h), which the
// server runs too, with the screen's code checks at their places between them, whatever
// sub-tab is current:
//   the exchange days first, the listed values and the service percentages, the distinct
//   products of the kept options, then each code checked where its option asks for it before
//   the rule that requires it: the cover product, the two minimum-consumption products, the
//   service product (treatment P with the service charged), the delivery product (treatment
//   P), the default waiter, the occurrence groups of the checked boxes and the production
//   message group when typed; after the suggestive message, the price table, the operation
//   type, the default table, the stock room and the location; then the remaining rules.
// The first failure shows its message, opens the page of its control and focuses it; the
// store stays in edit.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "framework/controls/screen_rules.h"
#include "framework/screens/padrao_grid.h"

class QWidget;

namespace vnd::screens {

class LojaLookups;

class LojaRules : public QObject {
    Q_OBJECT
public:
    // cdsLOJA must be registered in the screen.
    LojaRules(fw::TfrmPadraoGrid& screen, QWidget* lojaPage, LojaLookups& lookups);
    ~LojaRules() override;

    void cdsLOJABeforePost();

private:
    void addScreenSteps();
    // The lookup of the code edit, run when `when` holds.
    std::function<void()> lookup(const char* codeEdit, std::function<bool()> when = {});
    // While the box is unchecked, the post empties the products of its option: the tree-code
    // edits and the tree codes and names shown beside them (the rule empties the codes).
    std::function<void()> productsClearedUnless(const char* box,
                                                std::vector<const char*> treeCodeEdits,
                                                std::vector<const char*> shownFields);
    bool checked(const char* box) const;
    QString radioValue(const char* group) const;
    bool serviceProductAsked() const;

    RecordSet& loja_;
    QWidget* page_;
    LojaLookups& lookups_;
    std::unique_ptr<fw::ScreenRules> rules_;
};

}  // namespace vnd::screens
