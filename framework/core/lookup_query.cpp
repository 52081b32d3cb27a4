/*
 * Runs a lookup's SQL on a shared read-only connection and copies the whole answer into a
 * DataPacket, which is then walked by a current row index. Open checks that every named parameter
 * was given before it connects, binds the parameters by name, reads all rows and then derives
 * field types and sizes from the values. Close and setSQL empty the packet. Once model() has been
 * called, every packet change goes through the model's changePacket.
 */
#include "framework/core/lookup_query.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>

#include "db/named_parameters.h"
#include "framework/core/data_packet_model.h"
#include "framework/core/host_values.h"
#include "framework/core/lookup_connection.h"
#include "framework/core/lookup_error.h"

namespace vnd::fw {

namespace {

std::logic_error usageError(const QString& text) { return std::logic_error(text.toStdString()); }

FieldType typeOf(const Value& value) {
    // Only the two numeric alternatives get their own type; every other non-null value counts as
    // text.
    if (std::holds_alternative<std::int64_t>(value)) return FieldType::Integer;
    if (std::holds_alternative<double>(value)) return FieldType::Float;
    return FieldType::String;
}

// The field definitions read from the answer: each column's type from its first non-null
// value, the size of text columns from their longest value.
void describeFields(DataPacket& packet) {
    for (std::size_t column = 0; column < packet.fields.size(); ++column) {
        FieldDef& field = packet.fields[column];
        bool typed = false;
        for (const Row& row : packet.rows) {
            const Value& value = row[column];
            // Nulls set neither the type nor the size, so a column holding only nulls keeps String
            // and size 0.
            if (isNull(value)) continue;
            if (!typed) {
                field.type = typeOf(value);
                typed = true;
            }
            if (const auto* text = std::get_if<std::string>(&value)) {
                // Length is counted in QString units after UTF-8 decoding, not in bytes: "ação"
                // counts 4, not 6.
                const int length = int(QString::fromStdString(*text).size());
                field.size = std::max(field.size, length);
            }
        }
    }
}

}  // namespace

TADOIBQuery::TADOIBQuery(QString sql, QString databaseUrl)
    : sql_(std::move(sql)), databaseUrl_(std::move(databaseUrl)) {}

TADOIBQuery::~TADOIBQuery() = default;

void TADOIBQuery::setSQL(const QString& sql) {
    // Closing first means an answer read with the old text is never left in place under the new
    // one.
    Close();
    sql_ = sql;
}

void TADOIBQuery::setParam(const QString& name, const QString& value) {
    setParamValue(name, Value(value.toStdString()));
}

void TADOIBQuery::setParamValue(const QString& name, const Value& value) {
    // Stored under the upper-case name, so a later call with the same name in any letter case
    // replaces the value.
    params_[name.toUpper()] = value;
}

void TADOIBQuery::Open() {
    // Closing first means any failure below leaves the query closed with an empty packet.
    Close();
    if (sql_.trimmed().isEmpty()) throw usageError(QStringLiteral("Consulta sem texto SQL."));
    const std::string sql = sql_.toStdString();
    const db::NumberedSql numbered = db::numberNamedParameters(sql, '?');
    // Every name is checked before a connection is made, so a missing parameter fails without
    // touching the database.
    for (const std::string& name : numbered.names) {
        if (!params_.contains(QString::fromStdString(name))) {
            throw usageError(QStringLiteral("Parâmetro %1 da consulta não informado.")
                                 .arg(QString::fromStdString(name)));
        }
    }
    // Fetched once and then kept by the query, which holds the shared connection open for its own
    // lifetime. An empty URL given at construction falls back to the host's URL at the first Open.
    if (!connection_) {
        connection_ =
            lookupConnection(databaseUrl_.isEmpty() ? hostValues().databaseUrl : databaseUrl_);
    }
    DataPacket packet;
    try {
        std::unique_ptr<db::Statement> statement = connection_->prepare(sql);
        for (const std::string& name : numbered.names) {
            statement->bind(name, params_.at(QString::fromStdString(name)));
        }
        const int columns = statement->columnCount();
        for (int column = 0; column < columns; ++column) {
            // Every column starts as String with size 0; describeFields sets the real type and
            // size after all rows are read.
            packet.fields.push_back({statement->columnName(column), FieldType::String, 0});
        }
        while (statement->step()) {
            Row row;
            row.reserve(std::size_t(columns));
            for (int column = 0; column < columns; ++column) {
                row.push_back(statement->column(column));
            }
            packet.rows.push_back(std::move(row));
        }
    } catch (const db::DbError& error) {
        // On a database failure the partly read packet is dropped and active_ stays false from the
        // Close above.
        qWarning("lookup query: %s", error.what());
        throw LookupError("Não foi possível consultar o banco de dados do sistema.");
    }
    describeFields(packet);
    setPacket(std::move(packet));
    active_ = true;
}

void TADOIBQuery::Close() {
    // Nothing to clear when the query is already closed with no fields, so no needless packet
    // change reaches the model.
    if (!active_ && packet_.fields.empty()) return;
    active_ = false;
    setPacket({});
}

void TADOIBQuery::setPacket(DataPacket packet) {
    // The packet and the row index change together in one step. That step is handed to the model's
    // changePacket when a model exists.
    auto change = [&] {
        packet_ = std::move(packet);
        row_ = 0;
    };
    if (model_) {
        model_->changePacket(change);
    } else {
        change();
    }
}

void TADOIBQuery::Next() {
    // Stops at RecordCount, the position just past the last row, where Eof becomes true; it never
    // goes further.
    if (row_ < RecordCount()) ++row_;
}

bool TADOIBQuery::MoveTo(int row) {
    if (row < 0 || row >= RecordCount()) return false;
    row_ = row;
    return true;
}

int TADOIBQuery::fieldIndexOrThrow(const QString& field) const {
    // A closed query throws before the field is even looked up.
    if (!active_) throw usageError(QStringLiteral("Consulta fechada: campo %1.").arg(field));
    const int index = packet_.fieldIndex(field.toStdString());
    if (index < 0) throw usageError(QStringLiteral("Campo %1 não existe na consulta.").arg(field));
    return index;
}

Value TADOIBQuery::FieldValue(const QString& field) const {
    const int index = fieldIndexOrThrow(field);
    // Eof also covers a query that is open but has no rows.
    if (Eof())
        throw usageError(QStringLiteral("Consulta sem registro atual: campo %1.").arg(field));
    return packet_.rows[std::size_t(row_)][std::size_t(index)];
}

QString TADOIBQuery::FieldText(const QString& field) const { return valueText(FieldValue(field)); }

bool TADOIBQuery::Locate(const QString& field, const QString& value) {
    const int index = fieldIndexOrThrow(field);
    for (int row = 0; row < RecordCount(); ++row) {
        // Compared through valueText, the same form FieldText gives; the first match wins, and
        // row_ is left unchanged when nothing matches.
        if (valueText(packet_.rows[std::size_t(row)][std::size_t(index)]) == value) {
            row_ = row;
            return true;
        }
    }
    return false;
}

DataPacketModel& TADOIBQuery::model() {
    // Built lazily over packet_; from then on setPacket passes every change through it.
    if (!model_) model_ = std::make_unique<DataPacketModel>(packet_);
    return *model_;
}

}  // namespace vnd::fw
