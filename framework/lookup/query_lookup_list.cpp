/*
 * A list filled from a lookup query. Each fill closes the query, binds the parent keys, sets the
 * code and all-flag parameters, and reopens it. The rows are the query's own model. The ParentKeys
 * constructor wraps its pairs into a BindParents function and delegates.
 */
#include "framework/lookup/query_lookup_list.h"

#include "framework/core/data_packet_model.h"

namespace vnd::fw {

QueryLookupList::QueryLookupList(TADOIBQuery& query, QString codeParam, QString allParam,
                                 ParentKeys parentKeys)
    : QueryLookupList(query, std::move(codeParam), std::move(allParam),
                      [keys = std::move(parentKeys)](TADOIBQuery& parents) {
                          // Each value function is called at every fill, so a parent key reflects
                          // the record or filter as it is at that moment.
                          for (const auto& [param, value] : keys) parents.setParam(param, value());
                      }) {}

QueryLookupList::QueryLookupList(TADOIBQuery& query, QString codeParam, QString allParam,
                                 BindParents bindParents)
    : query_(query),
      codeParam_(std::move(codeParam)),
      allParam_(std::move(allParam)),
      bindParents_(std::move(bindParents)) {}

void QueryLookupList::openAll() { open(QString(), QStringLiteral("T")); }

void QueryLookupList::openCode(const QString& code) { open(code, QString()); }

QAbstractItemModel& QueryLookupList::model() { return query_.model(); }

void QueryLookupList::open(const QString& code, const QString& allFlag) {
    // The query is closed before its parameters change and opened after, so each fill runs again
    // with the new values.
    query_.Close();
    // The parent keys are bound before the code and the flag, and an empty binder is skipped.
    if (bindParents_) bindParents_(query_);
    query_.setParam(codeParam_, code);
    query_.setParam(allParam_, allFlag);
    query_.Open();
}

}  // namespace vnd::fw
