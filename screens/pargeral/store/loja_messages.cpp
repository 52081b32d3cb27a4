/*
 * Builds the tab's message table from a single text holding one "KEY|text" entry per line. The
 * lookups, the branch filter, the grids and the translated fields read their texts from it by key,
 * and each call builds a new table.
 */
#include "screens/pargeral/store/loja_messages.h"

namespace vnd::screens {

// The field translations compare typed input with the ATIVA and D_IDPOSOBSPED texts, so editing
// those texts changes which input stores which code.
fw::TMessages lojaMessages() {
    return fw::TMessages(
        QStringLiteral("FILIALNCAD|Filial não cadastrada.\n"
                       "FILIALDEVINF|Filial deve ser informada.\n"
                       "PRODNCAD|Produto não cadastrado.\n"
                       "GARNCAD|Garçom não cadastrado.\n"
                       "GRUPNCAD|Grupo não cadastrado.\n"
                       "ALMOXNCAD|Almoxarifado não cadastrado.\n"
                       "LOCESTQNCAD|Localização não cadastrada.\n"
                       "TABEPRECNCAD|Tabela de preço não cadastrada.\n"
                       "TIPOOPERNCAD|Tipo de Operação não cadastrada.\n"
                       "MESA_N_CAD|Mesa não encontrada.\n"
                       "OPERADORNCAD|Operador não cadastrado.\n"
                       "A_IDPOSOBSPED|Antes do Produto\n"
                       "D_IDPOSOBSPED|Depois do Produto\n"
                       "ATIVA|Ativa\n"
                       "INATIVA|Inativa"));
}

}  // namespace vnd::screens
