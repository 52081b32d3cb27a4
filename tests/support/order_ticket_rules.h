#pragma once
// The rules of a small table of order tickets, written as an area writes its rules, and the
// cases that the screen's rule runner and the server's save must both decide alike: a check of
// new rows only, a default taken from the session, and a rule that refuses with what it read,
// so that a test sees the row as the rules leave it on either side.

#include <optional>
#include <string>
#include <vector>

#include "gateway/field.h"
#include "rules/row_rule.h"
#include "rules/row_values.h"
#include "rules/rule_messages.h"

namespace vnd::testing {

inline const std::string kSessionOperator = "000000000007";
inline const std::string kSessionBranch = "0002";

// NRCOMANDA is the key.
inline std::vector<FieldDef> ticketFields() {
    return {{"NRCOMANDA", FieldType::String, 4},
            {"DSCOMANDA", FieldType::String, 10},
            {"CDOPERADOR", FieldType::String, 12},
            {"DSOBS", FieldType::String, 100}};
}

inline rules::RuleList ticketRules() {
    using rules::RuleFailure;
    using rules::RuleRow;
    using Outcome = std::optional<RuleFailure>;
    return {
        {"ticket",
         {"DSCOMANDA"},
         {"CMD_INF"},
         [](RuleRow& row) -> Outcome {
             if (row.inserted() && rules::blank(row, "DSCOMANDA")) {
                 return RuleFailure{"DSCOMANDA", "CMD_INF", {}};
             }
             return std::nullopt;
         }},
        {"operator",
         {"CDOPERADOR"},
         {},
         [](RuleRow& row) -> Outcome {
             if (rules::blank(row, "CDOPERADOR")) {
                 rules::store(row, "CDOPERADOR", row.session().operatorCode);
             }
             return std::nullopt;
         }},
        // An observation "?" asks for what the rules before it left.
        {"witness",
         {"DSOBS", "CDOPERADOR"},
         {"VISTO"},
         [](RuleRow& row) -> Outcome {
             if (rules::text(row, "DSOBS") != "?") return std::nullopt;
             const std::optional<int> number = row.newRow();
             return RuleFailure{"DSOBS", "VISTO",
                                (number ? "nova " + std::to_string(*number) : "existente") +
                                    ", operador " + rules::text(row, "CDOPERADOR") + ", filial " +
                                    row.session().branchCode};
         }},
    };
}

inline const rules::RuleMessages& ticketMessages() {
    static const rules::RuleMessages messages(
        "CMD_INF|Comanda deve ser informada.\n"
        "VISTO|Linha %s.\n");
    return messages;
}

struct TicketRow {
    std::string ticket;
    std::string operatorCode;
    std::string observation;
};

// Rows inserted in one save (keys 0001, 0002, ...), or the update of one stored row (key 0001)
// to the values of the single row given.
struct TicketCase {
    std::string what;
    std::optional<TicketRow> stored;
    std::vector<TicketRow> rows;
    std::string refusal;  // the text that refuses the post and the save
};

inline std::vector<TicketCase> ticketCases() {
    return {
        {"a new row needs its ticket", {}, {{"", "", ""}}, "Comanda deve ser informada."},
        {"an empty operator takes the session's",
         {},
         {{"11", "", "?"}},
         "Linha nova 1, operador 000000000007, filial 0002."},
        {"a given operator stays",
         {},
         {{"11", "000000000003", "?"}},
         "Linha nova 1, operador 000000000003, filial 0002."},
        {"new rows are numbered within their save",
         {},
         {{"11", "000000000003", ""}, {"12", "", "?"}},
         "Linha nova 2, operador 000000000007, filial 0002."},
        {"a stored row may lose its ticket",
         {{"11", "000000000003", ""}},
         {{"", "000000000003", "?"}},
         "Linha existente, operador 000000000003, filial 0002."},
        {"an operator emptied in a stored row takes the session's",
         {{"11", "000000000003", ""}},
         {{"11", "", "?"}},
         "Linha existente, operador 000000000007, filial 0002."},
    };
}

}  // namespace vnd::testing
