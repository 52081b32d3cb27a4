#pragma once
// A lookup list filled by a lookup query on the host's database, in the shape
// "... WHERE ((CODE = :CODE) OR (:TCODE = 'T'))": the code parameter and the all-flag
// parameter are named per query (CDCAIXA and TCDCAIXA, P_CDCAIXA and P_TCDCAIXA). Parent keys
// (a branch, a client) are further parameters, set each time the list is filled.

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/lookup_query.h"
#include "framework/lookup/lookup_list.h"

namespace vnd::fw {

class QueryLookupList : public LookupList {
public:
    // Parameter name and where its value comes from (the record's CDFILIAL, a filter edit).
    using ParentKeys = std::vector<std::pair<QString, std::function<QString()>>>;

    // Sets the parent-key parameters of the query; for keys read together from one source
    // (the company and registrations of a branch).
    using BindParents = std::function<void(TADOIBQuery& query)>;

    // The query must outlive the list.
    QueryLookupList(TADOIBQuery& query, QString codeParam, QString allParam,
                    ParentKeys parentKeys = {});
    QueryLookupList(TADOIBQuery& query, QString codeParam, QString allParam,
                    BindParents bindParents);

    void openAll() override;
    void openCode(const QString& code) override;
    QAbstractItemModel& model() override;

private:
    void open(const QString& code, const QString& allFlag);

    TADOIBQuery& query_;
    QString codeParam_;
    QString allParam_;
    BindParents bindParents_;
};

}  // namespace vnd::fw
