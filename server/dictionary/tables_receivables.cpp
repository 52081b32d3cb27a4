// The receivables area: how the sales of each payment type become receivables, company-wide
// (TIPORECE) and per branch (TIPORECEFIL), the administration fees by number of installments
// (TAXAADMPARC, TAXAADMPARCFIL), and the forms of payment and receivable types its lookups read.

#include <utility>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

// The texts of the receivables screen's lookups for a code that names no row.
const char* const kPaymentTypeUnknown = "Tipo de recebimento não cadastrado.";
const char* const kBranchUnknown = "Filial não cadastrada.";
const char* const kAccountUnknown = "Conta Corrente não cadastrada.";
const char* const kWriteOffUnknown = "Tipo de Baixa de Conta a Receber não cadastrada.";
const char* const kFormUnknown = "Forma de pagamento não cadastrada.";

ReferenceMatch same(const char* column) { return {.column = column, .from = column}; }

// Code tables of the receivables module that the lookups only read.
TableDef codeTable(const char* name, ColumnDef code, ColumnDef description) {
    code.nullable = false;
    code.writable = false;
    description.writable = false;
    std::string keyColumn = code.name;
    return {name, {std::move(code), std::move(description)}, {std::move(keyColumn)}};
}

// An ordinary adjustment type of receivables of the kind given: "A" increases, "D" decreases.
ColumnDef adjustmentType(ColumnDef column, const char* kind, const char* message) {
    ReferenceMatch code{.column = "CDAJUCTREC", .from = column.name};
    return references(std::move(column),
                      {.table = "TIPOAJRECEBER",
                       .key = {std::move(code)},
                       .message = message,
                       .filters = {{.column = "IDAJUCTREC", .values = {kind}},
                                   {.column = "IDTPAJRECEBER", .values = {"N"}}}});
}

ColumnDef account() {
    return references(text("CDREDUCONT", 3), "CONTCORR", "CDREDUCONT", kAccountUnknown);
}
ColumnDef writeOff() {
    return references(text("CDTPBAIXAREC", 2), "TIPOBAIXAREC", "CDTPBAIXAREC", kWriteOffUnknown);
}
ColumnDef formOfPayment() {
    return references(text("CDFORMPGTO", 2), "FORMPGTO", "CDFORMPGTO", kFormUnknown);
}

// The payment types that the point of sale accepts. Another module registers them (code, name
// and kind stay its own); this area keeps how their sales become receivables, for every branch.
// Rows are changed here, never inserted or deleted. The client is any registered client: the
// screen's search lists those of the session's branch, but a company-wide row cannot depend on
// which branch saves it.
TableDef paymentTypes() {
    return {
        "TIPORECE",
        {
            key(text("CDTIPORECE", 3)),
            readOnly(text("NMTIPORECE", 40)),
            readOnly(text("IDTIPORECE", 1)),
            account(),
            display(text("DSCONTCORR", 20)),
            writeOff(),
            display(text("NMTPBAIXAREC", 50)),
            references(text("CDTPCTRECEB", 6), "TIPOCTRECEBER", "CDTPCTRECEB",
                       "Tipo de Conta Receber não cadastrada."),
            display(text("DSTPCTRECEB", 40)),
            adjustmentType(text("CDAJTXADMREC", 4), "D",
                           "Tipo de Ajuste de Conta a Receber não cadastrado."),
            display(text("DSAJUCTREC", 40)),
            real("VRTAXAADMI"),
            references(text("CDCLIENTE", 21), "CLIENTE", "CDCLIENTE", "Cliente não cadastrado."),
            display(text("NRINSJURCLIE", 20)),
            display(text("NMRAZSOCCLIE", 50)),
            display(text("IDTPIJURCLIE", 1)),
            formOfPayment(),
            display(text("NMFORMPGTO", 30)),
            text("NRDIASADMI", 3),
            flag("IDGERAFIN"),
            flag("IDCONTAPREVCNC"),
            flag("IDBAIXAAUTCNC"),
            flag("IDCONSVRDEBCONS"),
            option("IDGERABAIXAUTO", 20, "N"),
            adjustmentType(text("CDTPAJUSANGRACR", 4), "A", "Tipo de Ajuste não cadastrado."),
            display(text("DSAJUCTRECACR", 40)),
            adjustmentType(text("CDTPAJUSANGRRED", 4), "D", "Tipo de Ajuste não cadastrado."),
            display(text("DSAJUCTRECRED", 40)),
        },
        {"CDTIPORECE"}};
}

// The settings of a payment type that one branch keeps apart from the company's: inserted,
// changed and deleted on the branch's page; a row whose installment fees are registered
// cannot be deleted.
TableDef branchPaymentTypes() {
    TableDef t{
        "TIPORECEFIL",
        {
            key(references(text("CDFILIAL", 4), "FILIAL", "CDFILIAL", kBranchUnknown)),
            key(references(text("CDTIPORECE", 3), "TIPORECE", "CDTIPORECE", kPaymentTypeUnknown)),
            display(text("NMTIPORECE", 40)),
            real("VRTAXAADMFIL"),
            formOfPayment(),
            display(text("NMFORMPGTO", 30)),
            text("NRDIASADMIFIL", 3),
            account(),
            display(text("DSCONTCORR", 20)),
            writeOff(),
            display(text("NMTPBAIXAREC", 50)),
            option("IDGERAFINFIL", 1, "S"),
            flag("IDCONTAREPVENDALO"),
            flag("IDBAIXAAUTCNC"),
            flag("IDCONSVRDEBCONS"),
            option("IDGERABAIXAUTO", 20, "N"),
            display(text("IDTIPORECE", 1)),
        },
        {"CDFILIAL", "CDTIPORECE"}};
    t.insertAllowed = true;
    t.deleteAllowed = true;
    t.dependentTables = {"TAXAADMPARCFIL"};
    return t;
}

// The administration fee of a payment type by number of installments. The fee methods write
// these rows one by one (receivables_methods.cpp); no change log reaches them.
TableDef installmentFees() {
    return {
        "TAXAADMPARC",
        {
            key(references(text("CDTIPORECE", 3), "TIPORECE", "CDTIPORECE", kPaymentTypeUnknown)),
            key(integer("NUMPARCTAXA")),
            real("VRPERCENTAXA"),
        },
        {"CDTIPORECE", "NUMPARCTAXA"}};
}

// The same fees for one branch, for a payment type the branch has settings of (TIPORECEFIL).
TableDef branchInstallmentFees() {
    return {
        "TAXAADMPARCFIL",
        {
            key(text("CDFILIAL", 4)),
            key(references(text("CDTIPORECE", 3), {.table = "TIPORECEFIL",
                                                   .key = {same("CDFILIAL"), same("CDTIPORECE")},
                                                   .message = kPaymentTypeUnknown})),
            key(integer("NUMPARCTAXA")),
            real("VRPERCENTAXA"),
        },
        {"CDFILIAL", "CDTIPORECE", "NUMPARCTAXA"}};
}

}  // namespace

std::vector<TableDef> receivablesTables() {
    return {
        codeTable("FORMPGTO", text("CDFORMPGTO", 2), text("NMFORMPGTO", 30)),
        codeTable("TIPOCTRECEBER", text("CDTPCTRECEB", 6), text("DSTPCTRECEB", 40)),
        paymentTypes(),
        branchPaymentTypes(),
        installmentFees(),
        branchInstallmentFees(),
    };
}

}  // namespace vnd::server::tables
