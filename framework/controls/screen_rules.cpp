#include "framework/controls/screen_rules.h"

#include <QWidget>
#include <stdexcept>

#include "framework/controls/control_page.h"
#include "framework/controls/record_set_row.h"

namespace vnd::fw {

ScreenRules::ScreenRules(RecordSet& recordSet, QString recordSetName, QWidget* controls,
                         QWidget* page, rules::RuleList rules,
                         const rules::RuleMessages& messages)
    : recordSet_(recordSet),
      recordSetName_(std::move(recordSetName)),
      controls_(controls),
      page_(page),
      rules_(std::move(rules)),
      messages_(messages) {}

void ScreenRules::addStepBefore(const std::string& name, std::function<void()> step) {
    stepsBefore_[rule(name).name].push_back(std::move(step));
}

void ScreenRules::addStepAtEnd(std::function<void()> step) {
    stepsAtEnd_.push_back(std::move(step));
}

void ScreenRules::run() {
    for (const rules::RowRule& rule : rules_) {
        if (const auto steps = stepsBefore_.find(rule.name); steps != stepsBefore_.end()) {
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

void ScreenRules::runRule(const rules::RowRule& rule) {
    RecordSetRow row(recordSet_);
    std::optional<rules::RuleFailure> failure;
    try {
        failure = rule.check(row);
    } catch (...) {
        QWidget* control = rule.reads.empty() ? nullptr : controlOf(rule.reads.front());
        showPageOf(control, page_);
        if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
        throw;
    }
    if (failure) failAt(*failure);
}

void ScreenRules::failAt(const rules::RuleFailure& failure) const {
    refuseAt(controlOf(failure.field), page_, QString::fromStdString(messages_.text(failure)));
}

const rules::RowRule& ScreenRules::rule(const std::string& name) const {
    for (const rules::RowRule& rule : rules_) {
        if (rule.name == name) return rule;
    }
    throw std::logic_error("A lista de regras não tem a regra " + name + ".");
}

}  // namespace vnd::fw
