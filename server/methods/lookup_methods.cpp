// Search lists and code checks of the branch tabs. A code with an empty all flag answers the
// row of that code; the all flag "T" answers every row.

#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"

namespace vnd::server {

void addLookupMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule,
                  loadMethod("getTipoReti", "TIPORETI",
                             "SELECT CDTIPORETI, NMTIPORETI FROM TIPORETI "
                             "WHERE ((CDTIPORETI = :CDTIPORETI) OR (:TCDTIPORETI = 'T')) "
                             "ORDER BY CDTIPORETI",
                             {"CDTIPORETI", "TCDTIPORETI"}));
    catalogue.add(kParGeralModule,
                  loadMethod("GetSetor", "SETOR",
                             "SELECT CDSETOR, NMSETOR FROM SETOR "
                             "WHERE ((CDSETOR = :CDSETOR) OR (:TCDSETOR = 'T')) ORDER BY CDSETOR",
                             {"CDSETOR", "TCDSETOR"}));
    // The balance families the branch works with; the second argument is a family code, or
    // "T" for all of them.
    catalogue.add(kParGeralModule,
                  loadMethod("getFamSaldoFili", "FAMILISALD",
                             "SELECT F.CDFAMILISALD, F.NMFAMILISALD FROM FAMILISALD F "
                             "JOIN FAMILISALDFILI FF ON FF.CDFAMILISALD = F.CDFAMILISALD "
                             "WHERE (FF.CDFILIAL = :CDFILIAL) "
                             "AND ((F.CDFAMILISALD = :CDFAMILISALD) OR (:CDFAMILISALD = 'T')) "
                             "ORDER BY F.CDFAMILISALD",
                             {"CDFILIAL", "CDFAMILISALD"}));
    // One argument: a code, or "T" for all rows.
    catalogue.add(kParGeralModule,
                  loadMethod("getVerbaConsumo", "VERBACONS",
                             "SELECT CDVERBA, NMVERBA FROM VERBACONS "
                             "WHERE ((CDVERBA = :CDVERBA) OR (:CDVERBA = 'T')) ORDER BY CDVERBA",
                             {"CDVERBA"}));
    catalogue.add(kParGeralModule,
                  loadMethod("getLocalConsumo", "LOCALCONS",
                             "SELECT CDLOCAL, NMLOCAL FROM LOCALCONS "
                             "WHERE ((CDLOCAL = :CDLOCAL) OR (:CDLOCAL = 'T')) ORDER BY CDLOCAL",
                             {"CDLOCAL"}));
}

}  // namespace vnd::server
