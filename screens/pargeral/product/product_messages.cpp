/*
 * Builds the "Produto" tab's message table from one literal in which each line pairs a key with
 * its text, split at the bar. The keys are the ones the display translations, the grid's code
 * checks and the tab's refusals pass to Msg.
 */
#include "screens/pargeral/product/product_messages.h"

namespace vnd::screens {

// Each call builds a new table. ProdutoTab keeps one in messages_ and hands it by reference to the
// grid and to both lists.
fw::TMessages productMessages() {
    // Several keys here are the message keys of produto_display.cpp. For example, IDIMPRODUVEZ
    // stored as N is shown as Msg("ImprimeA"), "Imprime Agrupado".
    return fw::TMessages(QStringLiteral(
        "Sim|Sim\n"
        "Não|Não\n"
        "Imprime1|Imprime 1 por vez\n"
        "ImprimeA|Imprime Agrupado\n"
        "Grama|Grama\n"
        "Mililitro|Mililitro\n"
        "Unidade|Unidade\n"
        "Sem Decimal|Sem parte decimal\n"
        "Decimal 1/4|Parte decimal de \"1/4\"\n"
        "Decimal 1/3|Parte decimal de \"1/3\"\n"
        "Decimal 1/2|Parte decimal de \"1/2\"\n"
        "Decimal 2/3|Parte decimal de \"2/3\"\n"
        "Decimal 3/4|Parte decimal de \"3/4\"\n"
        "Colher sopa|Colher(es) de sopa\n"
        "Colher cafe|Colher(es) de café\n"
        "Colher cha|Colher(es) de chá\n"
        "Unidades|Unidade(s)\n"
        "Fatia|Fatia(s)\n"
        "Pedaco|Pedaço(s)\n"
        "Propria|Própria\n"
        "Terceiros|Terceiros\n"
        "Basico|Básico\n"
        "Extra|Extra\n"
        "Normal|Normal\n"
        "CDTECLADOJCAD|Código (Microterminal) já cadastrado.\n"
        "CDBARRAJCAD|Código de barra já cadastrado.\n"
        "CDREGRA_NCAD|Código de regra fiscal não cadastrado.\n"
        "QTOBSMAIORZERO|Quantidade de observações deve ser maior que zero ou vazia.\n"
        "REGRAFISPDV|Regra Fiscal\n"
        "NIVELDEVINF|Nível deve ser informado.\n"
        "FILIALDEVINF|Filial deve ser informada.\n"
        "FILIALNCAD|Filial não cadastrada.\n"
        "PRODNCAD|Produto não cadastrado.\n"
        "PRODUTO|Produto"));
}

}  // namespace vnd::screens
