#pragma once
// The parts of the demo company, in the order they are filled (later parts refer to the codes
// of earlier ones).

#include <string>
#include <vector>

#include "db/database.h"

namespace vnd::server::demo {

// A branch of the demo company, as the other parts need it.
struct Branch {
    std::string code;
    std::string name;
    std::string company;
    std::string stateRegistration;
    std::string cityRegistration;
};

const std::vector<Branch>& branches();

// FILIAL, CAIXA, TABEPREC, SERIENF.
void fillCompany(db::Connection& connection);
// CLIENTE, CLIENFILIAL, CCUSCLIE, TIPOCONS, OPERADOR, VENDEDOR.
void fillPeople(db::Connection& connection);
// GRUPPROD, PRODUTO, TIPORETI, SETOR, FAMILISALD, FAMILISALDFILI, VERBACONS, LOCALCONS,
// TIPOOPERAC, CONTCORR, TIPOBAIXAREC, TIPOAJRECEBER, BANCO.
void fillCodeTables(db::Connection& connection);
// PARAMGERAL, GERPARAMGERAL, PARAMFISCAL, PARAVEND, CONTRATOFIL, CONTRATOGERAL.
void fillParameters(db::Connection& connection);

// The store area: stock products and store fees (PRODUTO), GRUPOCOR, ALMOXARIFADO,
// LOCALESTOQUE, LOJA, MESA, COMANDAVENDALO.
void fillStores(db::Connection& connection);

// The product area: REGRAFISPDV, the sale products with their settings (PRODUTO), PRODFILIAL,
// PERCACRPROD, PRODEXTERNO.
void fillSaleProducts(db::Connection& connection);

// The demo's client codes: the first companies, then persons.
std::string companyClientCode(int index);
std::string personClientCode(int index);

}  // namespace vnd::server::demo
