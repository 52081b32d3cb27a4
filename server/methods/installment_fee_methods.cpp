#include "server/methods/installment_fee_methods.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "rules/receivables/installment_fee_rules.h"
#include "rules/receivables/tiporece_rules.h"
#include "server/store/change_history.h"
#include "server/store/reference_checks.h"
#include "server/store/row_rules.h"
#include "server/store/save_texts.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

const char* const kAlreadyThere = "Já existe taxa para esta quantidade de parcelas.";
const char* const kOnlyTheLast = "Somente a última parcela pode ser excluída.";

// The arguments of one call, by the table's columns. The branch's method takes the branch
// first; the rest follow in the same order: payment type, fee, number of installments, kind
// of operation, fee and number before the change (null for a new row).
struct FeeCall {
    const TableDef& table;
    std::vector<Value> key;  // the table's key before the number: [branch,] payment type
    double fee = 0;
    double number = 0;
    std::string operation;
    double oldFee = 0;
    std::optional<double> oldNumber;

    FeeCall(const TableDef& t, bool perBranch, const CallArguments& args) : table(t) {
        std::size_t next = 0;
        if (perBranch) key.emplace_back(args.anyText(next++));
        key.emplace_back(args.anyText(next++));
        fee = args.number(next++);
        number = args.number(next++);
        operation = args.anyText(next++);
        oldFee = args.number(next++);
        oldNumber = args.numberOrNull(next);
    }
};

// A number of installments as stored: a whole number when it is one, so the rules judge the
// number sent and the database gets an integer.
Value installmentValue(double number) {
    if (std::floor(number) == number && std::fabs(number) < 1e15) {
        return static_cast<std::int64_t>(number);
    }
    return number;
}

class FeeWriter {
public:
    FeeWriter(db::Connection& connection, const FeeCall& call, const CallContext& context)
        : connection_(connection),
          call_(call),
          context_(context),
          session_{.operatorCode = context.operatorCode, .branchCode = context.branchCode} {}

    void run() {
        db::Transaction transaction(connection_);
        ChangeHistory history(connection_, context_, call_.table);
        if (call_.operation == "INCLUSAO") {
            insert(history);
        } else if (call_.operation == "ALTERACAO") {
            change(history);
        } else if (call_.operation == "DELETAR") {
            remove(history);
        } else {
            throw SaveRefused("Operação desconhecida: " + call_.operation +
                              ". As operações são INCLUSAO, ALTERACAO e DELETAR.");
        }
        history.write();
        transaction.commit();
    }

private:
    std::size_t numberColumn() const { return call_.key.size(); }
    std::size_t feeColumn() const { return call_.key.size() + 1; }

    // The row in table column order: the key, the number, the fee.
    Row row(double number, double fee) const {
        Row values = call_.key;
        values.push_back(installmentValue(number));
        values.push_back(fee);
        return values;
    }

    std::string keyText(const Row& values) const {
        std::vector<Value> key = call_.key;
        key.push_back(values.at(numberColumn()));
        return historyKey(key);
    }

    // Runs the fee rules on the row; `changed` marks the columns an update changes (null: an
    // inserted row).
    void checkRules(const Row& values, const std::vector<bool>* changed) {
        std::vector<int> fieldOf;
        for (std::size_t column = 0; column < values.size(); ++column) {
            fieldOf.push_back(int(column));
        }
        const rules::RuleList list = rules::installmentFeeRules();
        SaveRow saved(call_.table, fieldOf, values, {},
                      changed == nullptr ? std::optional<int>(1) : std::nullopt, session_);
        runRowRules(list, rules::receivablesRuleMessages(), call_.table, saved, changed);
    }

    // The statement on the fee list of the call's payment type (and branch), with the further
    // conditions given: `start` + " WHERE <the list> " + `conditions`.
    std::unique_ptr<db::Statement> onTheList(const std::string& start,
                                             const std::string& conditions) {
        std::string sql = start + " WHERE CDTIPORECE = :CDTIPORECE";
        if (call_.key.size() > 1) sql += " AND CDFILIAL = :CDFILIAL";
        std::unique_ptr<db::Statement> statement = connection_.prepare(sql + conditions);
        if (call_.key.size() > 1) statement->bind("CDFILIAL", call_.key[0]);
        statement->bind("CDTIPORECE", call_.key.back());
        return statement;
    }

    bool exists(const Value& number) {
        auto query =
            onTheList("SELECT 1 FROM " + call_.table.name, " AND NUMPARCTAXA = :NUMPARCTAXA");
        query->bind("NUMPARCTAXA", number);
        const bool found = query->step();
        if (found) query->reset();
        return found;
    }

    void insert(ChangeHistory& history) {
        // A part of an installment is out of the range of whole installments; the row cannot
        // even hold it.
        if (std::floor(call_.number) != call_.number) {
            throw SaveRefused(rules::receivablesRuleMessages().text(
                {.field = "NUMPARCTAXA", .messageKey = "PARCELAS_0a99", .argument = {}}));
        }
        const Row values = row(call_.number, call_.fee);
        checkRules(values, nullptr);
        ReferenceChecks(connection_, call_.table)
            .check([&values](std::size_t column) { return values.at(column); }, nullptr);
        if (exists(values[numberColumn()])) throw SaveRefused(kAlreadyThere);
        std::string columns;
        std::string parameters;
        for (const ColumnDef& column : call_.table.columns) {
            columns += (columns.empty() ? "" : ", ") + column.name;
            parameters += (parameters.empty() ? ":" : ", :") + column.name;
        }
        auto statement = connection_.prepare("INSERT INTO " + call_.table.name + " (" + columns +
                                             ") VALUES (" + parameters + ")");
        for (std::size_t column = 0; column < values.size(); ++column) {
            statement->bind(call_.table.columns[column].name, values[column]);
        }
        try {
            statement->step();
        } catch (const db::ConstraintViolation&) {
            throw SaveRefused(kAlreadyThere);
        }
        for (std::size_t column = 0; column < values.size(); ++column) {
            history.record(keyText(values), call_.table.columns[column], Value{}, values[column]);
        }
    }

    // The fee of the row `oldNumber` becomes the new one while it still holds the old fee.
    void change(ChangeHistory& history) {
        if (!call_.oldNumber || *call_.oldNumber != call_.number) {
            throw SaveRefused(texts::kKeyChanged);
        }
        const Row values = row(call_.number, call_.fee);
        std::vector<bool> changed(values.size(), false);
        changed[feeColumn()] = true;
        checkRules(values, &changed);
        const Value number = values[numberColumn()];
        auto update =
            onTheList("UPDATE " + call_.table.name + " SET VRPERCENTAXA = :FEE",
                      " AND NUMPARCTAXA = :NUMPARCTAXA AND ABS(VRPERCENTAXA - :OLDFEE) < 0.005");
        update->bind("NUMPARCTAXA", number);
        update->bind("OLDFEE", call_.oldFee);
        update->bind("FEE", values[feeColumn()]);
        update->step();
        if (update->changes() == 0) {
            throw SaveRefused(exists(number) ? texts::kChangedByOther : texts::kDeletedByOther);
        }
        history.record(keyText(values), call_.table.columns[feeColumn()], call_.oldFee,
                       values[feeColumn()]);
    }

    // Deletes installment `number`, which must be the highest of the payment type, so that the
    // numbers stay 1, 2, ... without gaps.
    void remove(ChangeHistory& history) {
        const Value number = installmentValue(call_.number);
        auto stored = onTheList("SELECT VRPERCENTAXA FROM " + call_.table.name,
                                " AND NUMPARCTAXA = :NUMPARCTAXA");
        stored->bind("NUMPARCTAXA", number);
        if (!stored->step()) throw SaveRefused(texts::kDeletedByOther);
        const Value fee = stored->column(0);
        stored->reset();
        auto higher =
            onTheList("SELECT 1 FROM " + call_.table.name, " AND NUMPARCTAXA > :NUMPARCTAXA");
        higher->bind("NUMPARCTAXA", number);
        if (higher->step()) {
            higher->reset();
            throw SaveRefused(kOnlyTheLast);
        }
        auto removal =
            onTheList("DELETE FROM " + call_.table.name, " AND NUMPARCTAXA = :NUMPARCTAXA");
        removal->bind("NUMPARCTAXA", number);
        removal->step();
        const Row values = row(call_.number, 0);
        for (std::size_t column = 0; column < feeColumn(); ++column) {
            history.record(keyText(values), call_.table.columns[column], values[column], Value{});
        }
        history.record(keyText(values), call_.table.columns[feeColumn()], fee, Value{});
    }

    db::Connection& connection_;
    const FeeCall& call_;
    const CallContext& context_;
    rules::RuleSession session_;
};

}  // namespace

RemoteMethod setInstallmentFee(bool perBranch) {
    const TableDef& table = tableDef(perBranch ? "TAXAADMPARCFIL" : "TAXAADMPARC");
    std::vector<ArgKind> signature = {ArgKind::TextOrRef, ArgKind::Number, ArgKind::Number,
                                      ArgKind::TextOrRef, ArgKind::Number, ArgKind::NumberOrNull};
    if (perBranch) signature.insert(signature.begin(), ArgKind::TextOrRef);
    return RemoteMethod{
        .name = perBranch ? "SetTaxaAdmParcFil" : "SetTaxaAdmParc",
        .signature = std::move(signature),
        .writes = true,
        .run = [&table, perBranch](db::Connection& connection, CallArguments& args) -> Payload {
            const FeeCall call(table, perBranch, args);
            FeeWriter(connection, call, args.context()).run();
            return std::nullopt;
        },
        .checkedTable = &table,
    };
}

}  // namespace vnd::server
