#pragma once
// TfrmHistorico: "Histórico de Alterações" of one record, as the server's change history
// holds it (getHistorico: at most 10,000 rows, newest first). The grid shows Data/Hora (local
// time), Operador (code and name), Estação, Campo (the column's caption), Valor anterior and
// Valor novo; its title names the table and the record ("Filial 0001 - MATRIZ"). The user
// narrows it to one field and to a period of days of local time, and exports what the grid
// shows to a CSV file, each row with its table and record so that exports of several records
// stay apart.

#include <QDialog>
#include <QString>
#include <memory>

#include "gateway/data_packet.h"
#include "gateway/remote_connection.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class TfrmHistorico;
}

namespace vnd::auxiliary {

class TfrmHistorico : public QDialog {
    Q_OBJECT
public:
    // The record of the dictionary table `table` whose key fields hold the values of the one
    // row of `key` (named, in any order). The names of the codes in the key are read from the
    // host's database.
    TfrmHistorico(RemoteConnection& connection, QString table, DataPacket key,
                  QWidget* parent = nullptr);
    ~TfrmHistorico() override;

    // Loads the whole history of the record and offers its fields in the field filter; throws
    // what the call throws (the server's refusal as ServerError).
    void FormCreate();
    // Loads the rows of the chosen field and period again.
    void btnFiltrarClick();
    // Asks for a file and writes the grid to it as CSV.
    void btnExportarClick();

    // The caption shown for a column.
    static QString captionOf(const QString& column);
    // The table's caption and the record's key, with the name of each named code
    // ("Filial 0001 - MATRIZ").
    const QString& tableText() const { return tableText_; }
    const QString& recordText() const { return recordText_; }

private:
    DataPacket load(const QString& column, const QString& fromDay, const QString& toDay);
    void fill(const DataPacket& rows);

    std::unique_ptr<Ui::TfrmHistorico> ui_;
    RemoteConnection& connection_;
    const QString table_;
    const DataPacket key_;
    const QString tableText_;
    const QString recordText_;

public:
    QComboBox* const cbxCampo;
    QCheckBox* const chkPeriodo;
    QDateEdit* const dtpDe;
    QDateEdit* const dtpAte;
    QPushButton* const btnFiltrar;
    QTableWidget* const grdHistorico;
    QPushButton* const btnExportar;
    QPushButton* const btnFechar;
};

}  // namespace vnd::auxiliary
