#pragma once
// The list behind a code lookup field: every row for the search button, or the row of one code
// for the check made when the code edit is left. Rows are read through an item model that
// follows framework/core/model_roles.h, whatever fills it (a lookup query, a remote method).

#include <QString>

class QAbstractItemModel;

namespace vnd::fw {

class LookupList {
public:
    virtual ~LookupList() = default;

    // Fills the list with every row (empty code, all flag "T").
    virtual void openAll() = 0;
    // Fills the list with the row of the code (the code, empty all flag).
    virtual void openCode(const QString& code) = 0;
    // The rows of the last fill.
    virtual QAbstractItemModel& model() = 0;

    bool isEmpty();
    // The stored value of `field` in the row; throws std::invalid_argument when the list has
    // no such field.
    QString value(int row, const QString& field);
};

}  // namespace vnd::fw
