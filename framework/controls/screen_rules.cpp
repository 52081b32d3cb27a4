/*
 * Runs a list of row rules over a record set's current row, with screen steps placed before named
 * rules and after the last one. Each rule checks a RecordSetRow. A failure focuses the field's
 * control, or its grid column when focusColumnsOf set a grid, then refuses through failAt. rule
 * looks up names and throws for unknown ones.
 */
#include "framework/controls/screen_rules.h"

#include <QWidget>
#include <stdexcept>

#include "framework/controls/control_page.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/record_set_row.h"

namespace vnd::fw {

ScreenRules::ScreenRules(RecordSet& recordSet, QString recordSetName, QWidget* controls,
                         QWidget* page, rules::RuleList rules, const rules::RuleMessages& messages)
    : recordSet_(recordSet),
      recordSetName_(std::move(recordSetName)),
      controls_(controls),
      page_(page),
      rules_(std::move(rules)),
      messages_(messages) {}

void ScreenRules::addStepBefore(const std::string& name, std::function<void()> step) {
    // Steps are keyed by the rule's own name, so an unknown name throws before anything is stored.
    stepsBefore_[rule(name).name].push_back(std::move(step));
}

void ScreenRules::addStepAtEnd(std::function<void()> step) {
    stepsAtEnd_.push_back(std::move(step));
}

void ScreenRules::focusColumnsOf(DataGrid* grid, std::map<std::string, QString> shownBy) {
    grid_ = grid;
    shownBy_ = std::move(shownBy);
}

void ScreenRules::run() {
    for (const rules::RowRule& rule : rules_) {
        if (const auto steps = stepsBefore_.find(rule.name); steps != stepsBefore_.end()) {
            // Steps run in the order they were added, just before their rule.
            for (const std::function<void()>& step : steps->second) step();
        }
        runRule(rule);
    }
    for (const std::function<void()>& step : stepsAtEnd_) step();
}

void ScreenRules::run(const std::string& name) { runRule(rule(name)); }

QWidget* ScreenRules::controlOf(const std::string& field) const {
    return boundControl(controls_, recordSetName_, QString::fromStdString(field));
}

bool ScreenRules::focusField(const std::string& field) const {
    if (QWidget* control = controlOf(field)) {
        showPageOf(control, page_);
        control->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The grid is used only when its model is over this same record set.
    if (grid_ == nullptr || grid_->recordSetModel().recordSet() != &recordSet_) return false;
    const auto shown = shownBy_.find(field);
    // shownBy maps a field to the column that writes it; otherwise the column has the field's
    // name.
    const QString column = shown != shownBy_.end() ? shown->second : QString::fromStdString(field);
    if (grid_->recordSetModel().columnOf(column) < 0) return false;
    showPageOf(grid_, page_);
    grid_->focusField(column);
    return true;
}

void ScreenRules::runRule(const rules::RowRule& rule) {
    RecordSetRow row(recordSet_);
    std::optional<rules::RuleFailure> failure;
    try {
        failure = rule.check(row);
    } catch (...) {
        // A throwing rule focuses the first field it reads, if any, and the exception then goes on
        // unchanged.
        if (!rule.reads.empty()) focusField(rule.reads.front());
        throw;
    }
    // A failure goes to failAt, which does not return, so run stops at the first failing rule.
    if (failure) failAt(*failure);
}

void ScreenRules::failAt(const rules::RuleFailure& failure) const {
    focusField(failure.field);
    // The message comes from messages_, and refuseAt is called with the page.
    refuseAt(nullptr, page_, QString::fromStdString(messages_.text(failure)));
}

const rules::RowRule& ScreenRules::rule(const std::string& name) const {
    for (const rules::RowRule& rule : rules_) {
        if (rule.name == name) return rule;
    }
    // Reached only for a name no rule in the list carries.
    throw std::logic_error("A lista de regras não tem a regra " + name + ".");
}

}  // namespace vnd::fw
