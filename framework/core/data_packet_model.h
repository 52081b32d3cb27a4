#pragma once
// A read-only Qt table model over a data packet (a lookup query's answer), for grids and
// search lists. Follows model_roles.h: the header carries the field name under FieldNameRole
// and shows the column title (one set, else the column's caption of gateway/captions.h, else
// the name); Qt::DisplayRole and Qt::EditRole give a cell's value as text.

#include <QAbstractTableModel>
#include <QHash>
#include <functional>

#include "gateway/data_packet.h"

namespace vnd::fw {

class DataPacketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The packet is referred to, not copied; change it only inside changePacket.
    explicit DataPacketModel(const DataPacket& packet, QObject* parent = nullptr);

    // Runs `change`, which replaces the packet's content, as a reset of the model.
    void changePacket(const std::function<void()>& change);
    // Title shown in the header of the field's column.
    void setColumnTitle(const QString& field, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const DataPacket& packet_;
    QHash<QString, QString> titles_;  // by upper-case field name
};

// A value as text: null gives "", numbers their shortest decimal form.
QString valueText(const Value& value);

}  // namespace vnd::fw
