/*
 * Enables and disables the controls of the automatic routines from two flag fields of the row
 * shown by a data source.
 */
#include "screens/pargeral/general/rotinas_automaticas.h"

#include "framework/controls/data_source.h"
#include "framework/controls/event_boundary.h"
#include "ui_gerais_tab.h"

namespace vnd::screens {
namespace {

// Returns false when there is no record set, no current row, no such field, or a value that is not
// a string; otherwise it compares the text exactly. For example, a null IDUTILTRANSAUTO reads as
// false.
bool holds(const RecordSet* set, const char* field, const char* value) {
    if (!set || set->currentRow() < 0) return false;
    const int index = set->fieldIndex(field);
    if (index < 0) return false;
    const Value stored = set->value(index);
    const auto* text = std::get_if<std::string>(&stored);
    return text && *text == value;
}

}  // namespace

RotinasAutomaticas::RotinasAutomaticas(Ui::GeraisTab& ui, fw::DataSource& source)
    : ui_(ui), source_(source) {
    // Field edits, row moves, reloads and rebinding of the source all run the rules again. Each
    // run reads source_.recordSet() anew, so a rebinding is picked up.
    const auto rerun = fw::guarded([this] { apply(); });
    connect(&source_, &fw::DataSource::fieldChanged, this, rerun);
    connect(&source_, &fw::DataSource::currentRowChanged, this, rerun);
    connect(&source_, &fw::DataSource::dataReloaded, this, rerun);
    connect(&source_, &fw::DataSource::recordSetChanged, this, rerun);
}

void RotinasAutomaticas::apply() {
    const RecordSet* set = source_.recordSet();
    const bool nfce = holds(set, "IDUTILTRANSAUTO", "S");
    for (QWidget* control :
         {static_cast<QWidget*>(ui_.dbrTransAutoNfce), static_cast<QWidget*>(ui_.dbeDirDestArqPHP),
          static_cast<QWidget*>(ui_.lblArqPhp), static_cast<QWidget*>(ui_.dbrPerfilJob),
          static_cast<QWidget*>(ui_.dbeEndSrvJenkis),
          static_cast<QWidget*>(ui_.lblEndSrvJenkins)}) {
        control->setEnabled(nfce);
    }
    // With "2 em 2 Horas" (or no schedule chosen yet) there is no hour to type.
    ui_.dbeHrTranAuto->setEnabled(nfce && holds(set, "IDHRTRANSAUTO", "F"));

    const bool fisco = holds(set, "IDUTILTRANSFISCO", "S");
    for (QWidget* control :
         {static_cast<QWidget*>(ui_.dbeDirFiscoPHP), static_cast<QWidget*>(ui_.dbeHorarioFisco),
          static_cast<QWidget*>(ui_.lblArqPhpFisco), static_cast<QWidget*>(ui_.lblHorarioFisco)}) {
        control->setEnabled(fisco);
    }
}

}  // namespace vnd::screens
