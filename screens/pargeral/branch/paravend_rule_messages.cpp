#include "screens/pargeral/branch/paravend_rule_messages.h"

namespace vnd::screens {

fw::TMessages paravendRuleMessages() {
    return fw::TMessages(QStringLiteral(
        "DATAINV|%s não é uma data válida.\n"
        "DATAPROC_INV|'%s' não é um valor válido para o campo. \n"
        "URL_EXTCONS_INF|URL do projeto PHP deve ser informada.\n"
        "WIBX_ENTERP_INF|Enterprise ID deve ser informado.\n"
        "WIBX_TOKEN_INF|WiBX Token deve ser informado.\n"
        "WIBX_SELLER_INF|Seller Token deve ser informado.\n"
        "NMSQLNAMEDB_INF|Nome do banco centralizado precisa ser informado.\n"
        "NMSQLSCHEMADB_INF|Schema do banco centralizado precisa ser informado.\n"
        "APICR_URL_INF|Endereço da API-Crachá deve ser informado.\n"
        "APICR_KEY_INF|API-KEY da API-Crachá deve ser informado.\n"
        "DiaFech_Sup|Dia do Fechamento não pode ser superior a 31.\n"
        "CONTCORRDEV|Conta Corrente deve ser informada.\n"
        "TIPOBAIXARECDEV|Tipo de Baixa de Conta a Receber deve ser informada.\n"
        "QTMAXDIA_INV|Quantidade máxima de dias sem conexão com o banco de dados principal deve "
        "estar entre 01 e 30.\n"
        "QTMAXDIA_CADIMP|A quantidade de dias para realizar a correção do cadastro de imposto da "
        "filial deve ficar entre 1 e 30.\n"
        "Day_part2_M|Segundo Período deve ser maior que o Primeiro Período.\n"
        "Day_part3_M|Terceiro Período deve ser maior que o Segundo Período.\n"
        "Day_part4_M|Quarto Período deve ser maior que o Terceiro Período.\n"
        "STRINGHOTEL_INF|String de conexão do Hotel deve ser informada.\n"
        "MINEXPVENDA_1a99|Qtde de minutos para exportação das vendas deve estar entre 1 e 99.\n"
        "SEGLIMPEZATAA>20|O timer para limpeza do Auto Atendimento deve ser superior a 20 "
        "segundos, que é o tempo de limpeza padrão.\n"
        "DIGTAM_11|Quantidade de digitos comanda deve ser entre 1 e 10.\n"
        "NRPOSNV_1a7|Valor da posição da memória MV-Bematech deve estar entre 1 a 7.\n"
        "NRPOSNV_32a126|Valor da posição da memória MV-Epson deve estar entre 32 a 126.\n"
        "VRSANGRIA|Valor mínimo de sangria não pode ser maior que o valor máximo de sangria\n"
        "DIGMAXNSU|Quantidade máximo de dígitos do NSU/DOC deve ser menor ou igual a 50.\n"
        "Just_N_Val|Justificativa para Cancelamento Automático deve conter no mínimo 15 "
        "caracteres.\n"
        "TempoCons_Inv|Tempo Time-Out inválido para Transmissão NFCe no Vendalo. Valor "
        "parametrizado deve estar entre 3 e 45 segundos.\n"
        "TempoCons_nInf|Tempo Time-Out para Transmissão NFCe no Vendalo deve ser informado.\n"
        "TempoRod_Inv|Tempo de duração do rodízio inválido.\n"
        "TempoRod_Zero|Tempo de duração do rodízio deve ser maior do que zero.\n"
        "PosImpr_N_Inf|Posição na memória da impressora deve ser infomado.\n"
        "DiaFech_N_Inf|Dia de Fechamento da Folha de Pagamento da Filial deve ser informado.\n"
        "DIRARQDOTZ|Diretório destino do arquivo DOTZ"));
}

}  // namespace vnd::screens
