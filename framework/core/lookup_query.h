#pragma once
// TADOIBQuery: a read-only query on the host's database for lookups. It carries a default SQL
// text and optional dialect texts for engines we do not run (SQLite and PostgreSQL run the
// default text), takes parameters by name (":CDFILIAL" in the text, letter case ignored),
// and holds its whole answer as a data packet with a current row, so that grids and search
// lists can show it (model()).

#include <QString>
#include <map>
#include <memory>

#include "db/database.h"
#include "gateway/data_packet.h"

namespace vnd::fw {

class DataPacketModel;

class TADOIBQuery {
public:
    // Reads the host's database (hostValues().databaseUrl), or the one given.
    explicit TADOIBQuery(QString sql = {}, QString databaseUrl = {});
    ~TADOIBQuery();
    TADOIBQuery(const TADOIBQuery&) = delete;
    TADOIBQuery& operator=(const TADOIBQuery&) = delete;

    // Setting any text closes the query.
    void setSQL(const QString& sql);
    const QString& SQL() const { return sql_; }
    // Dialect texts: kept with the query for engines that need them; never run on ours.
    void setSQL_IB(const QString& sql) { sqlIb_ = sql; }
    void setSQL_MSSQL(const QString& sql) { sqlMssql_ = sql; }
    void setSQL_ORACLE(const QString& sql) { sqlOracle_ = sql; }
    const QString& SQL_IB() const { return sqlIb_; }
    const QString& SQL_MSSQL() const { return sqlMssql_; }
    const QString& SQL_ORACLE() const { return sqlOracle_; }

    // A parameter's value for the next Open. Text binds as text (a null text as ""), so
    // "(:TCODE = 'T')" is false for an empty value.
    void setParam(const QString& name, const QString& value);
    void setParamValue(const QString& name, const Value& value);

    // Runs the text with the parameters and moves to the first row. Every parameter of the
    // text must have been given (std::logic_error names a missing one); a database failure
    // throws LookupError and leaves the query closed.
    void Open();
    void Close();
    bool Active() const { return active_; }

    bool IsEmpty() const { return packet_.rows.empty(); }
    int RecordCount() const { return int(packet_.rows.size()); }
    bool Eof() const { return !active_ || row_ >= RecordCount(); }
    void First() { row_ = 0; }
    void Next();
    int RecNo() const { return row_; }
    // Moves to a row (0-based); false when there is none.
    bool MoveTo(int row);

    // The current row's value of a field (letter case ignored); throws std::logic_error for a
    // closed query, no current row or an unknown field.
    Value FieldValue(const QString& field) const;
    // The same as text: null gives "", numbers their plain decimal form.
    QString FieldText(const QString& field) const;

    // Moves to the first row whose field holds the value (compared as text); false and no
    // move when none does.
    bool Locate(const QString& field, const QString& value);

    const DataPacket& packet() const { return packet_; }
    // The rows as an item model for grids and search lists; it follows every Open and Close.
    DataPacketModel& model();

private:
    int fieldIndexOrThrow(const QString& field) const;
    void setPacket(DataPacket packet);

    QString sql_;
    QString sqlIb_;
    QString sqlMssql_;
    QString sqlOracle_;
    QString databaseUrl_;
    std::shared_ptr<db::Connection> connection_;
    std::map<QString, Value> params_;  // by upper-case name
    DataPacket packet_;
    bool active_ = false;
    int row_ = 0;
    std::unique_ptr<DataPacketModel> model_;
};

}  // namespace vnd::fw
