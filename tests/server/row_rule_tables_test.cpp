// The row rule tables against the data dictionary: every field a rule reads is a stored column
// of its table, every message key it can yield has a text, and a rule touches no field and
// yields no key it does not declare (the server decides from the declared fields which rules
// an update runs, so an undeclared read would let a change pass unchecked).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "rules/branch/paravend_rules.h"
#include "rules/general/param_geral_rules.h"
#include "rules/product/branch_product_rules.h"
#include "rules/product/produto_rules.h"
#include "rules/store/loja_rules.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_catalogue.h"

namespace vnd::server {
namespace {

// A branch whose registers transmit through "FNC", so the rules that ask take every path.
class RegistersWithFnc : public rules::BranchRegisters {
public:
    bool anyTransmittingThroughFnc(const std::string&) override { return true; }
};

// A store whose tickets are all taken, so that the ticket rules take every path.
class EveryTicketTaken : public rules::StoreTickets {
public:
    bool registered(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
};

// Products whose codes are all taken, listed everywhere and never of the last level, so that
// the product rules take every path.
class EveryProductTaken : public rules::ProductCodes, public rules::BranchProductList {
public:
    bool heldByAnother(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    bool holds(const std::string&, const std::string&) override { return true; }
    bool lastLevel(const std::string&) override { return false; }
};

// A new row that holds one value for every field and lets a rule reach only the fields it
// declares; new, so that checks of new rows take their paths too.
class DeclaredRow : public rules::RuleRow {
public:
    DeclaredRow(const rules::RowRule& rule, Value probe)
        : declared_(rule.reads.begin(), rule.reads.end()), probe_(std::move(probe)) {}

    Value value(const std::string& field) const override {
        require(field);
        const auto written = written_.find(field);
        return written != written_.end() ? written->second : probe_;
    }
    void setValue(const std::string& field, const Value& value) override {
        require(field);
        written_[field] = value;
    }
    std::optional<int> newRow() const override { return 1; }
    const rules::RuleSession& session() const override { return session_; }

private:
    void require(const std::string& field) const {
        if (!declared_.contains(field)) ADD_FAILURE() << "undeclared field " << field;
    }

    std::set<std::string> declared_;
    Value probe_;
    std::map<std::string, Value> written_;
    rules::RuleSession session_{.operatorCode = "000000000001", .branchCode = "0001"};
};

struct Area {
    const char* table;
    rules::RuleList rules;
    const rules::RuleMessages& messages;
};

std::vector<Area> areas() {
    std::vector<Area> list;
    list.push_back({"PARAMGERAL", rules::paramGeralRules(), rules::generalRuleMessages()});
    list.push_back({"PARAMFISCAL", rules::paramFiscalRules(), rules::generalRuleMessages()});
    list.push_back({"PARAVEND", rules::paravendRules(std::make_shared<RegistersWithFnc>()),
                    rules::paravendRuleMessages()});
    list.push_back({"LOJA", rules::lojaRules(), rules::lojaRuleMessages()});
    list.push_back({"COMANDAVENDALO",
                    rules::comandaVendaloRules(std::make_shared<EveryTicketTaken>()),
                    rules::comandaVendaloRuleMessages()});
    const auto products = std::make_shared<EveryProductTaken>();
    list.push_back({"PRODUTO", rules::produtoRules(products), rules::produtoRuleMessages()});
    list.push_back(
        {"PERCACRPROD", rules::percAcrProdRules(products), rules::percAcrProdRuleMessages()});
    list.push_back(
        {"PRODEXTERNO", rules::prodExternoRules(products), rules::prodExternoRuleMessages()});
    return list;
}

// A new save method with rules is probed here only once its list joins areas().
TEST(RowRuleTables, EveryListTheServerRunsIsProbedHere) {
    std::set<std::string> probed;
    for (const Area& area : areas()) probed.insert(area.table);
    std::size_t saves = 0;
    remoteMethods().forEach([&](std::string_view, const RemoteMethod& method) {
        if (method.checkedTable == nullptr) return;
        ++saves;
        EXPECT_TRUE(probed.contains(method.checkedTable->name))
            << method.name << " runs the row rules of " << method.checkedTable->name
            << ": add its list to areas() in this file";
    });
    EXPECT_GE(saves, probed.size());
}

TEST(RowRuleTables, EveryFieldIsAStoredColumnAndEveryKeyHasAText) {
    for (const Area& area : areas()) {
        const TableDef& table = tableDef(area.table);
        std::set<std::string> names;
        for (const rules::RowRule& rule : area.rules) {
            SCOPED_TRACE(std::string(area.table) + " / " + rule.name);
            EXPECT_TRUE(names.insert(rule.name).second) << "rule name given twice";
            EXPECT_FALSE(rule.reads.empty());
            for (const std::string& field : rule.reads) {
                const ColumnDef* column = table.column(field);
                ASSERT_NE(column, nullptr) << field;
                EXPECT_TRUE(column->stored) << field;
                EXPECT_EQ(column->name, field) << "the dictionary spells it otherwise";
            }
            for (const std::string& key : rule.messageKeys) {
                EXPECT_TRUE(area.messages.contains(key)) << key;
            }
        }
    }
}

TEST(RowRuleTables, RulesReachOnlyTheirFieldsAndYieldOnlyTheirKeys) {
    // Values that drive the rules down their paths: empty, flags on, zero, out of every range,
    // and a time of nothing.
    const Value probes[] = {
        Value{},     Value{std::string("S")},    Value{std::int64_t{0}}, Value{std::string("999")},
        Value{-1.5}, Value{std::string("0000")}, Value{std::string("x")}};
    for (const Area& area : areas()) {
        for (const rules::RowRule& rule : area.rules) {
            for (const Value& probe : probes) {
                SCOPED_TRACE(std::string(area.table) + " / " + rule.name);
                DeclaredRow row(rule, probe);
                const std::optional<rules::RuleFailure> failure = rule.check(row);
                if (!failure) continue;
                EXPECT_NE(std::find(rule.reads.begin(), rule.reads.end(), failure->field),
                          rule.reads.end())
                    << failure->field;
                EXPECT_NE(std::find(rule.messageKeys.begin(), rule.messageKeys.end(),
                                    failure->messageKey),
                          rule.messageKeys.end())
                    << failure->messageKey;
                EXPECT_FALSE(area.messages.text(*failure).empty());
            }
        }
    }
}

}  // namespace
}  // namespace vnd::server
