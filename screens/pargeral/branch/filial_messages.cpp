/*
 * Builds the message table of the Filial tab from one text of key|text entries separated by
 * newlines: the branch filter, the contract, and display labels such as the seven sale-type
 * options.
 */
#include "screens/pargeral/branch/filial_messages.h"

namespace vnd::screens {

fw::TMessages filialMessages() {
    // A new table is returned on each call; FilialTab keeps its own in messages_.
    return fw::TMessages(
        QStringLiteral("FILIALNCAD|Filial não cadastrada.\n"
                       "FILIALDEVINF|Filial deve ser informada.\n"
                       "CONTRATOFIL_DEVE|Contrato / Termo de Adesão da filial deve ser informado.\n"
                       "Sim|Sim\n"
                       "Não|Não\n"
                       "DebCons|1 - Débito Consumidor\n"
                       "CredPess|2 - Crédito Pessoal\n"
                       "AVista|3 - A Vista\n"
                       "DebConsCredPess|4 - Débito Consumidor/Crédito Pessoal\n"
                       "DebConsAVista|5 - Débito Consumidor/A Vista\n"
                       "CredPessAVista|6 - Crédito Pessoal/A Vista\n"
                       "Todos7|7 - Todos\n"
                       "Producao|Produção\n"
                       "Homologacao|Homologação"));
}

}  // namespace vnd::screens
