/*
 * Shows a DataPacket as a table without copying it. Rows and columns come from the packet's rows
 * and fields, cells become text through valueText, and header titles come from a per-field map
 * that falls back to captions. Because the model holds a reference, the packet must outlive it and
 * must be changed only through changePacket, whose reset makes views reread everything.
 */
#include "framework/core/data_packet_model.h"

#include <array>
#include <charconv>

#include "framework/core/model_roles.h"
#include "gateway/captions.h"

namespace vnd::fw {

DataPacketModel::DataPacketModel(const DataPacket& packet, QObject* parent)
    : QAbstractTableModel(parent), packet_(packet) {}

void DataPacketModel::changePacket(const std::function<void()>& change) {
    // The reset starts before the change so that views let go of their indexes before the content
    // moves under them.
    beginResetModel();
    change();
    endResetModel();
}

void DataPacketModel::setColumnTitle(const QString& field, const QString& title) {
    // Upper-case keys let headerData find the title whatever case the field is given in.
    titles_.insert(field.toUpper(), title);
    const int column = packet_.fieldIndex(field.toStdString());
    // Only a field present in the packet has a header to refresh; the title is stored either way.
    if (column >= 0) emit headerDataChanged(Qt::Horizontal, column, column);
}

int DataPacketModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(packet_.rows.size());
}

int DataPacketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(packet_.fields.size());
}

QVariant DataPacketModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the packet give an empty value rather than reading out of range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return valueText(packet_.rows[std::size_t(index.row())][std::size_t(index.column())]);
}

QVariant DataPacketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const QString name = QString::fromStdString(packet_.fields[std::size_t(section)].name);
    // The raw field name under FieldNameRole is what model_roles.h uses to find a field's column.
    if (role == FieldNameRole) return name;
    if (role == Qt::DisplayRole) {
        return titles_.value(name.toUpper(),
                             QString::fromStdString(columnCaptionOr(name.toStdString())));
    }
    return {};
}

QString valueText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return QString::number(*integer);
    if (const auto* number = std::get_if<double>(&value)) {
        std::array<char, 64> buffer{};
        // to_chars writes the shortest text that reads back to the same double, so 0.1 shows as
        // "0.1".
        auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number);
        return error == std::errc() ? QString::fromLatin1(buffer.data(), end - buffer.data())
                                    : QString::number(*number);
    }
    // A null value, or any other alternative, gives an empty text.
    return {};
}

}  // namespace vnd::fw
