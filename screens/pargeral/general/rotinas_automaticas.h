#pragma once
// Enabling rules of the "Rotinas Automáticas" sub-tab, run whenever the row's flags change
// (a click on a check box or radio button, another row, a load, a cancel): the automatic NFC-e
// transmission enables its schedule, its PHP directory and its job settings, the fixed hour
// only with the schedule "Horário Fixo"; the automatic transmission to the tax authority
// enables its PHP directory and hour.

#include <QObject>

namespace Ui {
class GeraisTab;
}

namespace vnd::fw {
class DataSource;
}

namespace vnd::screens {

class RotinasAutomaticas : public QObject {
    Q_OBJECT
public:
    // `source` shows cdsPARAMGERAL.
    RotinasAutomaticas(Ui::GeraisTab& ui, fw::DataSource& source);

    void apply();

private:
    Ui::GeraisTab& ui_;
    fw::DataSource& source_;
};

}  // namespace vnd::screens
