/*
 * Shows and exports one record's change history. The constructor builds the table and record texts
 * once, looking code names up in the database, and wires the buttons. FormCreate loads the whole
 * history, offers the distinct columns found in it as field filters and fills the grid.
 * btnFiltrarClick reloads by field and period and trims the rows to local days. btnExportarClick
 * writes whatever the grid holds. load is the one server call and fill is the one place that
 * rebuilds the grid, so the grid's six columns follow fill's order.
 */
#include "screens/auxiliary/history/frm_historico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>
#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/controls/event_boundary.h"
#include "framework/core/dialogs.h"
#include "framework/core/lookup_query.h"
#include "framework/core/wait_animation.h"
#include "gateway/captions.h"
#include "gateway/check_result.h"
#include "gateway/field_value.h"
#include "screens/auxiliary/history/csv_table.h"
#include "ui_frm_historico.h"

namespace vnd::auxiliary {

namespace {

QString text(const DataPacket& rows, std::size_t row, const char* field) {
    return QString::fromStdString(
        canonicalText(rows.rows[row][std::size_t(rows.fieldIndex(field))]));
}

// The operator's code, and name when the operator is registered.
QString operatorText(const QString& code, const QString& name) {
    return name.isEmpty() ? code : code + QStringLiteral(" - ") + name;
}

// The stored UTC time as a local date and time.
QDateTime localTime(const QString& utc) {
    // The text carries no zone, so the time is first marked as UTC and only then converted: a
    // stored 02:30 shows as 23:30 of the previous day at UTC−3.
    QDateTime time = QDateTime::fromString(utc, Qt::ISODateWithMs);
    time.setTimeZone(QTimeZone::utc());
    return time.toLocalTime();
}

QString tableTextOf(const QString& table) {
    const TableCaption* caption = tableCaption(table.toStdString());
    // A table without a caption shows under its own name.
    return caption ? QString::fromUtf8(caption->caption) : table;
}

// The name of the row a code points at, when the code's column names rows of a table of named
// codes and that row exists; empty otherwise.
QString nameOfCode(const std::string& column, const QString& code) {
    const TableCaption* named = namedCodeTable(column);
    // A column that names no table of codes gives no name and makes no query.
    if (!named) return {};
    // Table and column names come from the captions table, never from the user.
    fw::TADOIBQuery query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO")
                              .arg(QString::fromUtf8(named->nameColumn),
                                   QString::fromUtf8(named->table),
                                   QString::fromUtf8(named->codeColumn)));
    query.setParam(QStringLiteral("CODIGO"), code);
    query.Open();
    // An unknown code gives an empty name, so that part shows the bare code.
    return query.IsEmpty() ? QString() : query.FieldText(QString::fromUtf8(named->nameColumn));
}

// Each key field as its caption and value, with the name of a named code: "Filial 0001 -
// MATRIZ", "Filial 0001 - MATRIZ, Caixa 002".
QString recordTextOf(const DataPacket& key) {
    QStringList parts;
    for (std::size_t field = 0; field < key.fields.size(); ++field) {
        const std::string& column = key.fields[field].name;
        // Only the key's first row is read; a key without rows throws from at().
        const QString code = QString::fromStdString(canonicalText(key.rows.at(0)[field]));
        QString part = QString::fromStdString(columnCaptionOr(column)) + u' ' + code;
        if (const QString name = nameOfCode(column, code); !name.isEmpty()) {
            part += QStringLiteral(" - ") + name;
        }
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

TfrmHistorico::TfrmHistorico(RemoteConnection& connection, QString table, DataPacket key,
                             QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TfrmHistorico>()),
      connection_(connection),
      table_(std::move(table)),
      key_(std::move(key)),
      tableText_(tableTextOf(table_)),
      recordText_(recordTextOf(key_)),
      cbxCampo((ui_->setupUi(this), ui_->cbxCampo)),
      chkPeriodo(ui_->chkPeriodo),
      dtpDe(ui_->dtpDe),
      dtpAte(ui_->dtpAte),
      btnFiltrar(ui_->btnFiltrar),
      grdHistorico(ui_->grdHistorico),
      btnExportar(ui_->btnExportar),
      btnFechar(ui_->btnFechar) {
    setObjectName(QStringLiteral("frmHistorico"));
    setWindowTitle(
        QStringLiteral("Histórico de Alterações - %1 - %2").arg(tableText_, recordText_));
    // Both ends start at today, so checking the period alone narrows the history to the current
    // day.
    dtpDe->setDate(QDate::currentDate());
    dtpAte->setDate(QDate::currentDate());
    connect(chkPeriodo, &QCheckBox::toggled, this, [this](bool on) {
        dtpDe->setEnabled(on);
        dtpAte->setEnabled(on);
    });
    connect(btnFiltrar, &QPushButton::clicked, this, fw::guarded([this] { btnFiltrarClick(); }));
    connect(btnExportar, &QPushButton::clicked, this, fw::guarded([this] { btnExportarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    grdHistorico->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
}

TfrmHistorico::~TfrmHistorico() = default;

QString TfrmHistorico::captionOf(const QString& column) {
    return QString::fromStdString(columnCaptionOr(column.toStdString()));
}

// Only the columns that occur in the history are offered, each once, sorted by caption in the
// user's locale. The first item, which carries an empty column, means every field. The same rows
// then fill the grid, so opening the dialog costs one call.
void TfrmHistorico::FormCreate() {
    const DataPacket rows = load(QString(), QString(), QString());
    std::vector<std::pair<QString, QString>> fields;  // caption, column
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        const QString column = text(rows, row, "NMCOLUNA");
        const auto known = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto& field) { return field.second == column; });
        if (known == fields.end()) fields.emplace_back(captionOf(column), column);
    }
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    cbxCampo->addItem(QStringLiteral("Todos os campos"), QString());
    for (const auto& [caption, column] : fields) cbxCampo->addItem(caption, column);
    fill(rows);
}

void TfrmHistorico::btnFiltrarClick() {
    // The first item's empty column is sent just as FormCreate sends it for the whole history.
    const QString column = cbxCampo->currentData().toString();
    if (!chkPeriodo->isChecked()) {
        fill(load(column, QString(), QString()));
        return;
    }
    const QDate from = dtpDe->date();
    const QDate to = dtpAte->date();
    // A reversed period is refused before any call is made.
    if (from > to) {
        fw::ShowWarning(QStringLiteral("A data inicial do período é posterior à data final."));
        return;
    }
    // The server counts days in UTC: it is asked for a day more on each side, and the rows
    // are kept by their local day.
    DataPacket rows =
        load(column, from.addDays(-1).toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate));
    const auto time = std::size_t(rows.fieldIndex("DTHRALTERACAO"));
    std::erase_if(rows.rows, [&](const Row& row) {
        const QDate day = localTime(QString::fromStdString(canonicalText(row[time]))).date();
        return day < from || day > to;
    });
    fill(rows);
}

void TfrmHistorico::btnExportarClick() {
    const std::optional<QString> path = fw::dialogs().chooseSaveFile(
        QStringLiteral("Exportar histórico"), QStringLiteral("historico.csv"),
        QStringLiteral("Arquivo CSV (*.csv)"));
    // A cancelled file choice writes nothing.
    if (!path) return;
    QStringList header{QStringLiteral("Tabela"), QStringLiteral("Registro")};
    for (int column = 0; column < grdHistorico->columnCount(); ++column) {
        header << grdHistorico->horizontalHeaderItem(column)->text();
    }
    std::vector<QStringList> rows;
    for (int row = 0; row < grdHistorico->rowCount(); ++row) {
        // Each row begins with the dialog's table and record texts, under the Tabela and Registro
        // columns.
        QStringList cells{tableText_, recordText_};
        for (int column = 0; column < grdHistorico->columnCount(); ++column) {
            // fill sets an item in every cell, so item() is not null here.
            cells << grdHistorico->item(row, column)->text();
        }
        rows.push_back(std::move(cells));
    }
    // A write failure throws from here, with the file's path and the reason.
    writeCsvFile(*path, header, rows);
}

DataPacket TfrmHistorico::load(const QString& column, const QString& fromDay,
                               const QString& toDay) {
    // The wait indicator lasts for the whole server call.
    fw::WaitScope wait(this, 1);
    return CheckResultServ(
               connection_.call("getHistorico", {table_.toStdString(), key_, column.toStdString(),
                                                 fromDay.toStdString(), toDay.toStdString()}),
               true, 0)
        .packet();
}

void TfrmHistorico::fill(const DataPacket& rows) {
    // Setting zero rows first drops every old item before the grid is resized.
    grdHistorico->setRowCount(0);
    grdHistorico->setRowCount(int(rows.rows.size()));
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        // The order of these cells must match the grid's columns: date and time, operator,
        // station, field caption, old value, new value.
        const QString cells[] = {
            localTime(text(rows, row, "DTHRALTERACAO"))
                .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            operatorText(text(rows, row, "CDOPERADOR"), text(rows, row, "NMOPERADOR")),
            text(rows, row, "NMESTACAO"),
            captionOf(text(rows, row, "NMCOLUNA")),
            text(rows, row, "DSVALORANTERIOR"),
            text(rows, row, "DSVALORNOVO"),
        };
        for (int column = 0; column < int(std::size(cells)); ++column) {
            grdHistorico->setItem(int(row), column, new QTableWidgetItem(cells[column]));
        }
    }
}

}  // namespace vnd::auxiliary
