#include "framework/lookup/query_lookup_list.h"

#include "framework/core/data_packet_model.h"

namespace vnd::fw {

QueryLookupList::QueryLookupList(TADOIBQuery& query, QString codeParam, QString allParam,
                                 ParentKeys parentKeys)
    : query_(query),
      codeParam_(std::move(codeParam)),
      allParam_(std::move(allParam)),
      parentKeys_(std::move(parentKeys)) {}

void QueryLookupList::openAll() { open(QString(), QStringLiteral("T")); }

void QueryLookupList::openCode(const QString& code) { open(code, QString()); }

QAbstractItemModel& QueryLookupList::model() { return query_.model(); }

void QueryLookupList::open(const QString& code, const QString& allFlag) {
    query_.Close();
    for (const auto& [param, value] : parentKeys_) query_.setParam(param, value());
    query_.setParam(codeParam_, code);
    query_.setParam(allParam_, allFlag);
    query_.Open();
}

}  // namespace vnd::fw
