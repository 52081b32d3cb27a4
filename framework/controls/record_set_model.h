#pragma once
// A Qt table model over the record set of a data source, for grids and search lists. Columns
// are the configured grid columns, or every field when none are configured. Follows
// framework/core/model_roles.h: the header carries the field name under FieldNameRole and
// shows the column's title (its grid title, else the field's display label, else the column's
// caption of gateway/captions.h, else the name). Qt::DisplayRole gives the display text
// (display translations applied) and Qt::EditRole the stored value as text. setData takes the text typed by the user (through the field's input
// translation) and is refused unless the row is the current row of a record set in edit or
// insert state and the column can be edited; the model never starts an edit itself.

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <functional>

#include "framework/controls/data_source.h"
#include "framework/controls/grid_column.h"

namespace vnd::fw {

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(DataSource* source, QObject* parent = nullptr);

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    RecordSet* recordSet() const { return source_ ? source_->recordSet() : nullptr; }

    // Empty: every field of the record set.
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return columns_; }
    // Changes the settings of the column of `field` in place; false when there is none.
    bool changeColumn(const QString& field, const std::function<void(GridColumn&)>& change);
    // The column settings for a model column; null when the columns are the fields.
    const GridColumn* columnAt(int column) const;
    // Field name shown in a model column.
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void connectSource();
    void reset();
    void rowChanged();
    int fieldIndex(int column) const;

    QPointer<DataSource> source_;
    QList<GridColumn> columns_;
    QMetaObject::Connection connections_[5];
};

}  // namespace vnd::fw
