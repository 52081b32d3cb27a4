/*
 * Builds the message table of the general tabs from one text, one message per line, each written
 * as key, vertical bar and text.
 */
#include "screens/pargeral/general/general_messages.h"

namespace vnd::screens {

fw::TMessages generalMessages() {
    // The keys are used by the seller lookup (VEND_N_CAD), the send-interval and password checks,
    // the PHP-directory warning, the SMTP encryption choices and the title of the directory
    // dialog.
    return fw::TMessages(QStringLiteral(
        "VEND_N_CAD|Vendedor não cadastrado.\n"
        "Intervalo_Inv|Hora do intervalo deve ser exata.\n"
        "HORAINV|Hora de envio de emails inválida! Favor informar um intervalo entre 01:00 e "
        "23:59.\n"
        "SENHA_LONGA|A senha do servidor SMTP é longa demais para ser gravada cifrada. Favor "
        "informar uma senha menor.\n"
        "DIRPHPNAO|A rotina de envio de cupom por e-mail depende da informação do diretório de "
        "instalação do PHP e a mesma está vazia. Favor realizar a parametrização na aba "
        "\"Rotinas Automáticas\".\n"
        "SEMCRIPT|Sem criptografia\n"
        "SSL|SSL (Secure Socket Layer)\n"
        "TLS|TLS (Transport Layer Security)\n"
        "DIRARQMAG|Diretório para geração do arquivo magnético"));
}

}  // namespace vnd::screens
