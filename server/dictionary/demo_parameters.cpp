/*
 * Fills the demo's parameter tables. The single-row general, management and fiscal parameters are
 * updated in place, and each demo branch but 0004 gets one PARAVEND row. Contracts are inserted
 * for two branches and for the whole network. Each PARAVEND row is built from commonBranchValues,
 * with with() appending that branch's own columns, and branch() looks each code up in the demo's
 * branch list. fillParameters, the only function visible outside, runs the three parts in order.
 */
#include <stdexcept>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"

namespace vnd::server::demo {

namespace {

void fillGeneralParameters(db::Connection& connection) {
    // The single rows exist from the schema's migrations; the demo gives them values.
    connection.execute(
        "UPDATE PARAMGERAL SET IDCADPRODCMP = 'S', DSDIRSALVCAT = 'C:\\ArquivosCat52\\', "
        "DSDIRDESTARQTC = 'C:\\ArquivosTC\\', DSDIRARQXMLNFCE = 'C:\\NFCe\\Xml\\', "
        "IDBLOQSEMIMP = 'S', CDVENDEDORDLV = '0090', IDVALIDAATEN = 'C', "
        "CDLOJAESITEF = 'EXEMPLO00001', NRMINVENDALOEXT = 10, "
        "DSSMTPSERVER = 'smtp.exemplo.com.br', NRSMTPPORT = 587, "
        "DSSMTPLOGIN = 'cupom@exemplo.com.br', DSEMAILFROM = 'cupom@exemplo.com.br', "
        "DSMSGCUPOMEMAIL = 'Obrigado pela preferência! Segue o seu cupom fiscal.', "
        "DSSMTPCRIPT = 'TLS', HRENVCUPOMEMAIL = '0100', "
        "DSDIRINSTALPHP = 'C:\\php\\', DSDIRPROJENVCUP = 'C:\\Projetos\\EnvioCupom\\'");
    connection.execute(
        "UPDATE GERPARAMGERAL SET CDURLFIDONLINE = 'https://fidelidade.exemplo.com.br/api', "
        "IDSOLICTELGER = 'N'");
    connection.execute("UPDATE PARAMFISCAL SET DSDIRARQMAG = 'C:\\Sintegra\\'");
}

// Linear search over the demo branches. An unknown code throws logic_error, so a mistyped code
// below stops the whole step.
const Branch& branch(const std::string& code) {
    for (const Branch& b : branches()) {
        if (b.code == code) return b;
    }
    throw std::logic_error("filial fora da demonstração: " + code);
}

// Values every branch row of the demo shares.
NamedValues commonBranchValues(const Branch& b) {
    // Several codes point at rows of earlier parts: operator 000000000099 is AUTOATENDIMENTO and
    // CDTIPOCONS '01' is FUNCIONÁRIO, both from fillPeople. Numeric columns are passed through
    // number() or as doubles, while some numeric-looking ones are given as strings.
    return {
        {"CDFILIAL", b.code},
        {"CDEMPRESA", b.company},
        {"CDINSCESTA", b.stateRegistration},
        {"CDINSCMUNI", b.cityRegistration},
        {"CDTIPOCONS", "01"},
        {"CDOPERADOR", "000000000099"},
        {"CDTABEPREC", "001"},
        {"CDSERIE", "1"},
        {"CDTIPORETI", "01"},
        {"CDSETOR", "0001"},
        {"CDGRPRODPDV", "0000000003"},
        {"CDCAIXANOCASH", "002"},
        {"CDVERBAPADRAO", "001"},
        {"CDLOCALPADRAO", "001"},
        {"CDFAMISALDPADR", "001"},
        {"NRMINEXPVENDA", "5"},
        {"QTDMAXDIGNSU", "0"},
        {"QTDIGCDIDCON", number(0)},
        {"NRPOSINICONS", number(0)},
        {"NRPOSFINCONS", number(0)},
        {"VRPEEMITROCO", 10.0},
        {"VROBRIGCPFNOTA", 200.0},
        {"NRDIASVENDA", number(30)},
        {"NRDIAFATVEND", number(5)},
        {"DTPROCVND", "2026-12-11T00:00:00"},
        {"IDPERLANCANTDP", "S"},
        {"NRDIAANTLANC", number(3)},
        {"IDCTRLPEDVIAGEM", "S"},
        {"IDEXCONSATFIL", "S"},
        {"CDTPOPERCNTREC", "01"},
        {"CDSERIECNTREC", "1"},
        {"CDREDUCONT", "004"},
        {"CDTPBAIXAREC", "01"},
        {"CDTPAJUSANGRACR", "0001"},
        {"CDTPAJUSANGRRED", "0002"},
        {"CDAJDIFTXADMREC", "0004"},
        {"IDFECHACUPOM", "S"},
        {"IDCONTTXSERVSEP", "S"},
        {"CDTPAJTXSERV", "0003"},
        {"VRTAXAADMISERV", 2.5},
        {"CDTPAJTXADMSERV", "0004"},
    };
}

// Order is kept, with the shared columns first and the branch's own after them. A column must not
// appear in both lists, because nothing merges duplicates.
NamedValues with(NamedValues values, const NamedValues& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

void fillBranchParameters(db::Connection& connection) {
    // The head office is the franchisor: it invoices the fees with its fee products.
    insertRow(connection, "PARAVEND",
              with(commonBranchValues(branch("0001")), {{"CDCLIENTE", companyClientCode(0)},
                                                        {"CDCCUSCLIE", "0000000001"},
                                                        {"IDCUSFOPRECO", "01"},
                                                        {"NRTIMEOUTNFCE", "30"},
                                                        {"IDAMBTRABNFCE", "1"},
                                                        {"HRINI1DAYPART", "06:00:00"},
                                                        {"HRFIN1DAYPART", "10:59:59"},
                                                        {"HRINI2DAYPART", "11:00:00"},
                                                        {"HRFIN2DAYPART", "17:59:59"},
                                                        {"HRINI3DAYPART", "18:00:00"},
                                                        {"HRFIN3DAYPART", "05:59:59"},
                                                        {"CDPRODUTOROY", "0000000015"},
                                                        {"CDPRODUTOMAR", "0000000016"},
                                                        {"CDSERIEFRAN", "1"},
                                                        {"CDTIPOOPERFRAN", "05"},
                                                        {"IDFILUTSITE", "S"},
                                                        {"IDRECBOLETBANC", "S"},
                                                        {"IDRECBANCOITAU", "S"}}));
    // Branch 0002 uses client 100003, which has four cost centres. Branch 0003 uses client 100002,
    // which has three, so 0000000002 exists. Branch 0005 has no CDCLIENTE, but it names 100002 as
    // CDCLIFRAN.
    insertRow(connection, "PARAVEND",
              with(commonBranchValues(branch("0002")), {{"CDCLIENTE", companyClientCode(2)},
                                                        {"CDCCUSCLIE", "0000000001"},
                                                        {"IDCUSFOPRECO", "03"},
                                                        {"NRTIMEOUTNFCE", "20"},
                                                        {"VRMINSANGRIA", 100.0},
                                                        {"VRMAXSANGRIA", 2000.0}}));
    // Only SAT registers here, so the NFC-e time-out may stay empty.
    insertRow(connection, "PARAVEND",
              with(commonBranchValues(branch("0003")),
                   {{"CDCLIENTE", companyClientCode(1)}, {"CDCCUSCLIE", "0000000002"}}));
    // A franchisee paying royalties on revenue and a fixed marketing fee.
    insertRow(connection, "PARAVEND",
              with(commonBranchValues(branch("0005")), {{"NRTIMEOUTNFCE", "30"},
                                                        {"IDTPTAXAROYA", "2"},
                                                        {"VRPERCROYALT", 5.0},
                                                        {"IDTPTAXAMARK", "3"},
                                                        {"VRFIXOMARKET", 1500.0},
                                                        {"DTFECHAFRANQ", "25"},
                                                        {"TPVENCNF", "2"},
                                                        {"DIAVENCNF", "10"},
                                                        {"CDCLIFRAN", companyClientCode(1)}}));
    // Branch 0004 has no row yet: its first save inserts one.
}

// Two branch contracts go through insertRows and one network-wide contract is written as literal
// SQL. The \n escapes store real line breaks in the text.
void fillContracts(db::Connection& connection) {
    insertRows(connection, "CONTRATOFIL", {"CDFILIAL", "TXCONTRATOFIL"},
               {{"0001",
                 "TERMO DE ADESÃO AO PEDIDO PELO SITE\n\n1. O consumidor cadastrado pode pedir "
                 "refeições pelo site para retirada na filial.\n2. O pagamento é feito no "
                 "pedido, por cartão ou boleto bancário.\n3. Pedidos não retirados até o "
                 "fechamento do dia são cancelados e estornados."},
                {"0002",
                 "TERMO DE ADESÃO\n\nAo aderir, o consumidor autoriza o desconto em folha dos "
                 "consumos feitos na Loja Centro, conforme o convênio com a sua empresa."}});
    connection.execute(
        "INSERT INTO CONTRATOGERAL (CDCONTRATOGER, TXCONTRATOGERAL) VALUES ('1', "
        "'CONTRATO DE ADESÃO AO PROGRAMA DE CONSUMO\n\nAs regras de consumo, limites e formas "
        "de pagamento valem para todas as filiais da rede.')");
}

}  // namespace

// Runs in the first demo step after fillCompany, fillPeople and fillCodeTables, whose codes these
// rows refer to.
void fillParameters(db::Connection& connection) {
    fillGeneralParameters(connection);
    fillBranchParameters(connection);
    fillContracts(connection);
}

}  // namespace vnd::server::demo
