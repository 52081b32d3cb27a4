#pragma once
// The definition file of a report: the layouts that the report screen of one report code
// offers, kept as "<report code>.json" in the host's report folder. A layout is a titled query
// on the host's database (named parameters ":NAME") and the columns it prints, in order.
//
//   {"code": "Vnd086",
//    "layouts": [{"title": "...", "sql": "SELECT ...", "columns": [{"field": "CDFILIAL",
//                 "caption": "Filial"}, ...]}]}
//
// A layout of kind "table" (the default, and every file written before kinds existed) prints
// its rows as the lines of a table. A layout of kind "record" prints each row as a block under
// a heading built from its columns ("heading": "Filial {CDFILIAL} - {NMFILIAL}"), its columns
// as caption and value under the headings of their sections, optionally a page per block
// ("pagePerBlock": true). Each column may also say how its value is shown:
//   "values": {"S": "Sim", "N": "Não"}   stored code → text ("" stands for an empty value)
//   "format": "decimals:2" | "date" | "time" | "time:seconds"
//   "secret": "all" (********* when set) | "password" (the Password= part of a connection)
//   "beside": "NMFILIAL"                  a name printed after the value ("0001 - MATRIZ")

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vnd::fw {

struct ReportColumn {
    QString field{};
    QString caption{};  // empty: the field's name
    QString section{};  // record layouts: the heading the column prints under
    std::map<QString, QString> values{};
    QString format{};
    QString secret{};
    QString beside{};

    friend bool operator==(const ReportColumn&, const ReportColumn&) = default;
};

enum class ReportKind { Table, Record };

struct ReportLayout {
    QString title{};
    QString sql{};
    std::vector<ReportColumn> columns{};  // empty: every column of the query, in its order
    ReportKind kind = ReportKind::Table;
    QString heading{};          // record layouts: the block heading, "{FIELD}" for a value
    bool pagePerBlock = false;  // record layouts: each block starts a page

    friend bool operator==(const ReportLayout&, const ReportLayout&) = default;
};

// Why a column's attributes cannot be used ("formato desconhecido \"x\""); empty when they
// can. Loading a file and the designer refuse such a column.
QString columnProblem(const ReportColumn& column);

struct ReportDefinition {
    QString code;
    std::vector<ReportLayout> layouts;

    // The file of the report code in the folder.
    static QString filePath(const QString& folder, const QString& code);
    // The definition read from the folder; none when the folder holds no file for the code.
    // A file that cannot be read or is malformed throws std::runtime_error (Portuguese).
    static std::optional<ReportDefinition> load(const QString& folder, const QString& code);
    // Writes the file whole (the folder is created when missing), replacing the old one only
    // once the new one is complete; throws std::runtime_error when it cannot.
    void save(const QString& folder) const;
};

}  // namespace vnd::fw
