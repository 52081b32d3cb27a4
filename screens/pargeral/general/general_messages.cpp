#include "screens/pargeral/general/general_messages.h"

namespace vnd::screens {

fw::TMessages generalMessages() {
    return fw::TMessages(QStringLiteral(
        "DIR_TC_INV|Diretório inválido. Informe a unidade de disco corretamente.\n"
        "DIR_NFCE_INV|Diretório inválido. Informe a unidade de disco corretamente.\n"
        "VEND_N_CAD|Vendedor não cadastrado.\n"
        "HRTRANSAUT_INF|Hora para transmissão automática deve ser informada.\n"
        "DIRARQPHP_INF|Diretório dos arquivos PHP deve ser informado.\n"
        "TEMPOMAX_EXP|O intervalo máximo do VendaloExp é de 30 minutos. Favor informar um valor "
        "entre 3 e 30 minutos.\n"
        "TEMPOMIN_EXP|O intervalo mínimo do VendaloExp é de 3 minutos. Favor informar um valor "
        "entre 3 e 30 minutos.\n"
        "EMAILINV|Formato de e-mail inválido, favor informar um e-mail válido.\n"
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
