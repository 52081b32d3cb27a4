#pragma once
// An area's row rules (rules/) as a screen runs them before it posts a record set: in the
// order of the list, with the screen's own steps at their places between them (code lookups,
// checks of what the controls show, the checks of other tabs). A failure shows its message,
// opens the sub-tabs of the control bound to its field (or of the grid showing it as a column),
// focuses that control (or column) and refuses the post; a rule that throws (a normalised value
// too long for its field) focuses the control of the first field it reads before the error
// goes on.

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gateway/record_set.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"

class QWidget;

namespace vnd::fw {

class DataGrid;

class ScreenRules {
public:
    // `controls` holds the controls bound to the record set named `recordSetName` (they are
    // found through their binding); the sub-tabs opened for a failure lie within `page`.
    ScreenRules(RecordSet& recordSet, QString recordSetName, QWidget* controls, QWidget* page,
                rules::RuleList rules, const rules::RuleMessages& messages);

    // The step runs just before the named rule, after the steps added there before it.
    // An unknown rule is a programming error (std::logic_error).
    void addStepBefore(const std::string& rule, std::function<void()> step);
    // The step runs after the last rule.
    void addStepAtEnd(std::function<void()> step);
    // A failure of a field that no control shows focuses its column of `grid` (a grid over the
    // record set). `shownBy` names the column of a field the grid does not show itself: the
    // column whose lookup writes it (a product's key written by its tree code's column).
    void focusColumnsOf(DataGrid* grid, std::map<std::string, QString> shownBy = {});

    // Every rule and step, in order; throws at the first failure.
    void run();
    // One rule alone, as the exit handler of its control runs it.
    void run(const std::string& rule);

    // The control bound to the field; null when the screen shows no control for it.
    QWidget* controlOf(const std::string& field) const;
    // Opens the page of the field's control, or of the grid column showing it, and focuses it;
    // false when neither shows the field.
    bool focusField(const std::string& field) const;

private:
    void runRule(const rules::RowRule& rule);
    [[noreturn]] void failAt(const rules::RuleFailure& failure) const;
    const rules::RowRule& rule(const std::string& name) const;

    RecordSet& recordSet_;
    QString recordSetName_;
    QWidget* controls_;
    QWidget* page_;
    rules::RuleList rules_;
    const rules::RuleMessages& messages_;
    std::map<std::string, std::vector<std::function<void()>>> stepsBefore_;
    std::vector<std::function<void()>> stepsAtEnd_;
    DataGrid* grid_ = nullptr;
    std::map<std::string, QString> shownBy_;
};

}  // namespace vnd::fw
