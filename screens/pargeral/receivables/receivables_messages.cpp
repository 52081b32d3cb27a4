/*
 * Supplies the texts of the receivables tab as one message table, built from a single literal with
 * one entry per line: the key before the bar, the Portuguese text after it.
 */
#include "screens/pargeral/receivables/receivables_messages.h"

namespace vnd::screens {

// Builds a new table on every call and returns it by value, so each caller holds its own copy of
// the same texts.
fw::TMessages receivablesMessages() {
    // Every entry but the last ends with a newline, which separates it from the next one.
    return fw::TMessages(
        QStringLiteral("CONTCORRNCAD|Conta Corrente não cadastrada.\n"
                       "TIPOBAIXARECNCAD|Tipo de Baixa de Conta a Receber não cadastrada.\n"
                       "TIPOCTRECEBERNCAD|Tipo de Conta Receber não cadastrada.\n"
                       "CDAJTXADMRECNCAD|Tipo de Ajuste de Conta a Receber não cadastrado.\n"
                       "CLIENTENCAD|Cliente não cadastrado.\n"
                       "FORMAPGTO_NCAD|Forma de pagamento não cadastrada.\n"
                       "TPAJREC_N_CAD|Tipo de Ajuste não cadastrado.\n"
                       "TIPOOPERNCAD|Tipo de Operação não cadastrada.\n"
                       "FILIALDEVINF|Filial deve ser informada.\n"
                       "FILIALNCAD|Filial não cadastrada.\n"
                       "TIPORECE_N_CAD|Tipo de recebimento não cadastrado.\n"
                       "Nao_exist_tiporece_cad|Não há Tipo de Recebimento cadastrado.\n"
                       "tiporece|Tipo de Recebimento\n"
                       "CONF_EXCLUSAO|Confirma exclusão?"));
}

}  // namespace vnd::screens
