#include "screens/pargeral/receivables/receivables_messages.h"

namespace vnd::screens {

fw::TMessages receivablesMessages() {
    return fw::TMessages(QStringLiteral(
        "CONTCORRDEV|Conta Corrente deve ser informada.\n"
        "TIPOBAIXARECDEV|Tipo de Baixa de Conta a Receber deve ser informada.\n"
        "CONTCORRNCAD|Conta Corrente não cadastrada.\n"
        "TIPOBAIXARECNCAD|Tipo de Baixa de Conta a Receber não cadastrada.\n"
        "TIPOCTRECEBERNCAD|Tipo de Conta Receber não cadastrada.\n"
        "CDAJTXADMRECNCAD|Tipo de Ajuste de Conta a Receber não cadastrado.\n"
        "CLIENTENCAD|Cliente não cadastrado.\n"
        "FORMAPGTO_NCAD|Forma de pagamento não cadastrada.\n"
        "TPAJREC_N_CAD|Tipo de Ajuste não cadastrado.\n"
        "TIPOOPERNCAD|Tipo de Operação não cadastrada.\n"
        "FILIALDEVINF|Filial deve ser informada.\n"
        "FILIALNCAD|Filial não cadastrada.\n"
        "TIPORECE_INF|Tipo de recebimento deve ser informado.\n"
        "TIPORECE_N_CAD|Tipo de recebimento não cadastrado.\n"
        "TIPORECE_JA_CAD|Tipo de recebimento já cadastrado para filial informada.\n"
        "Nao_exist_tiporece_cad|Não há Tipo de Recebimento cadastrado.\n"
        "tiporece|Tipo de Recebimento\n"
        "GERARFIN_UMTIPO|Não é possível gerar o financeiro pelo fechamento de cupom e pelo "
        "conciliador simultaneamente. Favor selecionar somente uma opção.\n"
        "VD_OBRIGATORIO|Campo obrigatorio \"%s\".\n"
        "dbeGerCDTPBAIXAREC|Tipo de Baixa dever ser informado.\n"
        "dbeGerCDTPCTRECEB|Tipo de Conta a Receber deve ser informado.\n"
        "dbeGerCDAJTXADMREC|Tipo de Ajuste deve ser informado.\n"
        "vrTaxa_nao_inf|Taxa Administrativa deve ser informada.\n"
        "TAXA_FAIXA|Valor deve estar entre 0 e 100.\n"
        "PARCELA_FAIXA|Valor deve estar entre 0 e 99.\n"
        "CONF_EXCLUSAO|Confirma exclusão?\n"
        "GERA_FINANCEIRO|Gera Financeiro"));
}

}  // namespace vnd::screens
