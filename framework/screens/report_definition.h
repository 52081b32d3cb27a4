#pragma once
// The definition file of a report: the layouts that the report screen of one report code
// offers, kept as "<report code>.json" in the host's report folder. A layout is a titled query
// on the host's database (named parameters ":NAME") and the columns it prints, in order.
//
//   {"code": "Vnd086",
//    "layouts": [{"title": "...", "sql": "SELECT ...", "columns": [{"field": "CDFILIAL",
//                 "caption": "Filial"}, ...]}]}

#include <QString>
#include <optional>
#include <vector>

namespace vnd::fw {

struct ReportColumn {
    QString field;
    QString caption;  // empty: the field's name
};

struct ReportLayout {
    QString title;
    QString sql;
    std::vector<ReportColumn> columns;  // empty: every column of the query, in its order
};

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
