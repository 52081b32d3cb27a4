// The rules of a store's order tickets (COMANDAVENDALO); declared in loja_rules.h with the
// store's own.

#include <ctime>
#include <string>

#include "rules/row_values.h"
#include "rules/store/loja_rules.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

constexpr std::size_t kTicketDigits = 10;
constexpr std::size_t kOperatorDigits = 12;

bool digitsOnly(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string zeroPadded(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Now, in local time, as the date-time fields hold it.
std::string now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[sizeof "2026-12-13T18:00:00"];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// A new ticket's number: given, digits only, padded with zeros to ten, and not registered for
// the store yet. A stored ticket keeps its number (the key).
RowRule ticketNumber(std::shared_ptr<StoreTickets> tickets) {
    return {"ticketNumber",
            {"DSCOMANDAVENDALO", "CDFILIAL", "CDLOJA"},
            {"CMD_VENDALO_INF", "CMD_VENDALO_DIG", "CMD_VENDALO_CAD"},
            [tickets = std::move(tickets)](RuleRow& row) -> Outcome {
                if (!row.inserted()) return std::nullopt;
                const std::string number = trimmed(text(row, "DSCOMANDAVENDALO"));
                if (number.empty()) return RuleFailure{"DSCOMANDAVENDALO", "CMD_VENDALO_INF", {}};
                if (!digitsOnly(number) || number.size() > kTicketDigits) {
                    return RuleFailure{"DSCOMANDAVENDALO", "CMD_VENDALO_DIG", {}};
                }
                const std::string padded = zeroPadded(number, kTicketDigits);
                store(row, "DSCOMANDAVENDALO", padded);
                if (tickets->registered(text(row, "CDFILIAL"), text(row, "CDLOJA"), padded)) {
                    return RuleFailure{"DSCOMANDAVENDALO", "CMD_VENDALO_CAD", {}};
                }
                return std::nullopt;
            }};
}

// The operator, padded with zeros to twelve; an empty one is the session's.
Outcome ticketOperator(RuleRow& row) {
    const std::string code = trimmed(text(row, "CDOPERADOR"));
    store(row, "CDOPERADOR",
          code.empty() ? row.session().operatorCode : zeroPadded(code, kOperatorDigits));
    return std::nullopt;
}

Outcome observation(RuleRow& row) {
    if (blank(row, "DSOBSCOMANDAVENDALO")) {
        return RuleFailure{"DSOBSCOMANDAVENDALO", "OBS_CMD_INF", {}};
    }
    return std::nullopt;
}

// An empty date is now and an empty situation active; a situation is active or inactive.
Outcome dateAndSituation(RuleRow& row) {
    if (blank(row, "DTSITCOMANDAVENDALO")) store(row, "DTSITCOMANDAVENDALO", now());
    if (blank(row, "IDSITCOMANDAVENDALO")) store(row, "IDSITCOMANDAVENDALO", "A");
    const std::string situation = text(row, "IDSITCOMANDAVENDALO");
    if (situation != "A" && situation != "I") {
        return RuleFailure{"IDSITCOMANDAVENDALO", "SITCMD_INV", {}};
    }
    return std::nullopt;
}

}  // namespace

RuleList comandaVendaloRules(std::shared_ptr<StoreTickets> tickets) {
    return {
        ticketNumber(std::move(tickets)),
        {"operator", {"CDOPERADOR"}, {}, ticketOperator},
        {"observation", {"DSOBSCOMANDAVENDALO"}, {"OBS_CMD_INF"}, observation},
        {"dateAndSituation",
         {"DTSITCOMANDAVENDALO", "IDSITCOMANDAVENDALO"},
         {"SITCMD_INV"},
         dateAndSituation},
    };
}

const RuleMessages& comandaVendaloRuleMessages() {
    static const RuleMessages messages(
        "CMD_VENDALO_INF|Comanda deve ser informada.\n"
        "CMD_VENDALO_DIG|Comanda deve ter somente dígitos, no máximo 10.\n"
        "CMD_VENDALO_CAD|Comanda já cadastrada\n"
        "OBS_CMD_INF|Observação deve ser informada\n"
        "SITCMD_INV|Situação da comanda deve ser Ativa ou Inativa.\n");
    return messages;
}

}  // namespace vnd::rules
