/*
 * Builds the message table of the control checks: each line is a key, a bar and the text, where %s
 * takes the text shown in the refused control.
 */
#include "screens/pargeral/branch/paravend_rule_messages.h"

namespace vnd::screens {

fw::TMessages paravendRuleMessages() {
    return fw::TMessages(QStringLiteral(
        "DATAINV|%s não é uma data válida.\n"
        "DATAPROC_INV|'%s' não é um valor válido para o campo. \n"
        "Day_part2_M|Segundo Período deve ser maior que o Primeiro Período.\n"
        "Day_part3_M|Terceiro Período deve ser maior que o Segundo Período.\n"
        "Day_part4_M|Quarto Período deve ser maior que o Terceiro Período.\n"
        "DIRARQDOTZ|Diretório destino do arquivo DOTZ"));
}

}  // namespace vnd::screens
