/*
 * Binds one record set of installment fees to its grid and to the server. The constructor sets up
 * the grid's columns, keys and context menu, then the record set's events. The before events
 * refuse what the owner's state forbids. The after events keep the values before a change and
 * report editing. afterPost and afterDelete build the save method's arguments and save. After a
 * successful save the fees are reloaded from the server; a failed one drops the change and
 * rethrows.
 */
#include "screens/pargeral/receivables/installment_fees.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <stdexcept>

#include "framework/controls/data_grid.h"
#include "framework/controls/event_boundary.h"
#include "framework/core/consiste_error.h"
#include "framework/core/consiste_number.h"
#include "framework/core/dialogs.h"
#include "gateway/abort.h"
#include "gateway/check_result.h"
#include "gateway/remote_record_set.h"
#include "rules/receivables/installment_fee_rules.h"
#include "rules/receivables/tiporece_rules.h"
#include "screens/pargeral/receivables/fit_columns.h"

namespace vnd::screens {
namespace {

constexpr const char* kInstallment = "NUMPARCTAXA";
constexpr const char* kFee = "VRPERCENTAXA";

// A number typed in Brazilian or plain form ("1,5", "1.5"); none for text that is no number.
std::optional<double> typedNumber(std::string_view typed) {
    QString text = QString::fromUtf8(typed.data(), qsizetype(typed.size())).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? std::optional<double>(value) : std::nullopt;
}

// A text of the receivables rules.
QString ruleText(const char* field, const char* key) {
    return QString::fromStdString(
        rules::receivablesRuleMessages().text(rules::RuleFailure{field, key, {}}));
}

// A key counts as typed text only with a non-control character and no Ctrl or Alt; every other key
// is left to the grid.
bool printable(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).category() != QChar::Other_Control &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

const InstallmentFees::Settings& checked(const InstallmentFees::Settings& settings) {
    // This runs in the base initializer, before any member is built from the settings, so a
    // missing piece fails at construction.
    if (!settings.fees || !settings.grid || !settings.messages || !settings.owner ||
        !settings.editing) {
        throw std::invalid_argument("Taxas por parcela sem conjunto, grade, textos ou dono.");
    }
    return settings;
}

}  // namespace

InstallmentFees::InstallmentFees(Settings settings)
    : QObject(checked(settings).grid),
      settings_(std::move(settings)),
      wait_(settings_.mainWindow),
      rules_(*settings_.fees, settings_.recordSetName, settings_.grid, settings_.grid,
             rules::installmentFeeRules(), rules::receivablesRuleMessages()) {
    installGrid();
    installEvents();
}

void InstallmentFees::installGrid() {
    fw::DataGrid* grid = settings_.grid;
    // The installment column is read-only: its numbers come from the server or from onNewRecord.
    grid->setColumns({
        {.field = QString::fromLatin1(kInstallment),
         .title = QStringLiteral("Qtde Parcelas"),
         .readOnly = true},
        {.field = QString::fromLatin1(kFee), .title = QStringLiteral("Taxa Administrativa(%)")},
    });
    fitColumns(*grid);
    grid->setKeyPressHandler(
        [this](const QString& field, QKeyEvent& key) { return keyPressed(field, key); });
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* include = new QAction(QStringLiteral("Incluir"), grid);
    // Object names built from the grid's keep the two fee grids' actions apart.
    include->setObjectName(grid->objectName() + QStringLiteral("Incluir"));
    connect(include, &QAction::triggered, this, fw::guarded([this] { insertRow(); }));
    auto* remove = new QAction(QStringLiteral("Excluir"), grid);
    remove->setObjectName(grid->objectName() + QStringLiteral("Excluir"));
    connect(remove, &QAction::triggered, this, fw::guarded([this] { deleteRow(); }));
    grid->addAction(include);
    grid->addAction(remove);

    // Blank input clears the fee to null. A number outside 0 to 100 shows the rule's text and
    // aborts the input. Any other number is rounded to 2 decimals: "7,126" gives 7.13.
    fees().fieldProperties(kFee).inputTranslation = [](std::string_view typed) -> Value {
        if (QString::fromUtf8(typed.data(), qsizetype(typed.size())).trimmed().isEmpty()) {
            return Value{};
        }
        const std::optional<double> fee = typedNumber(typed);
        if (!fee || *fee < 0 || *fee > 100) {
            fw::MensErro(ruleText(kFee, "VALOR_0a100"), true);
            throw Abort();
        }
        return Value(fw::RoundDec(2, *fee));
    };
}

void InstallmentFees::installEvents() {
    RecordSetEvents& events = fees().events();
    events.beforeInsert = [this](RecordSet&) {
        // A new row needs an owner row and a writable grid; otherwise Abort stops the insert.
        if (settings_.owner().empty() || !settings_.writable()) throw Abort();
    };
    events.onNewRecord = [this](RecordSet& fees) {
        const std::vector<std::string> owner = settings_.owner();
        for (std::size_t i = 0; i < owner.size(); ++i) {
            fees.field(settings_.ownerFields[i]).setString(owner[i]);
        }
        // Numbers continue from the highest: with installments 1, 2 and 3 the new row gets 4.
        fees.field(kInstallment).setFloat(highestInstallment() + 1);
    };
    events.beforeEdit = [this](RecordSet&) {
        if (!settings_.writable()) throw Abort();
    };
    events.afterEdit = [this](RecordSet& fees) {
        // The values before the edit go to the save method; a null fee counts as 0.
        feeBefore_ = fees.field(kFee).isNull() ? 0 : fees.field(kFee).asFloat();
        installmentBefore_ = fees.field(kInstallment).asFloat();
        settings_.editing(true);
    };
    events.afterInsert = [this](RecordSet&) {
        feeBefore_ = 0;
        // A new row has no installment before it, so afterPost sends null in that slot.
        installmentBefore_.reset();
        settings_.editing(true);
    };
    events.beforePost = [this](RecordSet& fees) {
        // The operation is kept in a member because it goes to the save method by reference.
        operation_ = fees.state() == RecordSetState::Insert ? "INCLUSAO" : "ALTERACAO";
        // The grid's cells are bound to no control: a refusal focuses the grid.
        settings_.grid->setFocus(Qt::OtherFocusReason);
        rules_.run();
    };
    events.afterPost = [this](RecordSet& fees) {
        // Arguments in the save method's order: owner key, new fee, new installment, operation,
        // fee before, installment before. Editing installment 2 of type 005 from 1.5 to 2 gives
        // 005, 2, 2, ALTERACAO, 1.5, 2.
        std::vector<RemoteArgument> values;
        const std::vector<std::string> owner = settings_.owner();
        for (const std::string& key : owner) values.emplace_back(key);
        values.emplace_back(fw::RoundDec(2, fees.field(kFee).asFloat()));
        values.emplace_back(fees.field(kInstallment).asFloat());
        values.push_back(byRef(operation_));
        values.emplace_back(fw::RoundDec(2, feeBefore_));
        values.push_back(installmentBefore_ ? RemoteArgument(*installmentBefore_)
                                            : RemoteArgument::null());
        // editing(false) comes before the save, so the toolbar is back on the owner even when the
        // save throws.
        settings_.editing(false);
        save(values);
    };
    events.afterCancel = [this](RecordSet&) { settings_.editing(false); };
    events.beforeDelete = [this](RecordSet& fees) {
        if (!settings_.writable()) throw Abort();
        // The installment and the owner's key are copied while the deleted row is still current;
        // afterDelete no longer sees that row.
        deletedInstallment_ = fees.field(kInstallment).asFloat();
        if (deletedInstallment_ < highestInstallment()) {
            fw::MensErro(QStringLiteral("Somente a última parcela pode ser excluída."), true);
        }
        deletedOwner_.clear();
        for (const std::string& key : settings_.ownerFields) {
            deletedOwner_.push_back(fees.field(key).asString());
        }
        operation_ = "DELETAR";
    };
    events.afterDelete = [this](RecordSet& fees) {
        std::vector<RemoteArgument> values;
        // The owner's keys go by reference, which is why they live in a member and not in a local.
        for (std::string& key : deletedOwner_) values.push_back(byRef(key));
        // After the delete, any current row is another one. Its fee and installment fill the fee
        // and "before" slots; an empty list gives 0 and null.
        const bool current = fees.currentRow() >= 0;
        const double fee = current && !fees.field(kFee).isNull() ? fees.field(kFee).asFloat() : 0;
        values.emplace_back(fw::RoundDec(2, fee));
        values.emplace_back(deletedInstallment_);
        values.push_back(byRef(operation_));
        values.emplace_back(fw::RoundDec(2, fee));
        values.push_back(current ? RemoteArgument(fees.field(kInstallment).asFloat())
                                 : RemoteArgument::null());
        save(values);
    };
}

void InstallmentFees::load() {
    const std::vector<std::string> owner = settings_.owner();
    if (owner.empty()) {
        fees().close();
        return;
    }
    loadRecordSet(settings_.connection(), settings_.loadMethod,
                  std::vector<RemoteArgument>(owner.begin(), owner.end()), fees(), wait_);
    // The cursor ends on the last row as loaded.
    if (fees().rowCount() > 0) fees().moveTo(fees().rowCount() - 1);
}

void InstallmentFees::save(const std::vector<RemoteArgument>& values) {
    // Without pending changes there is nothing to send, and the fees are not reloaded.
    if (fees().pendingChangeCount() == 0) return;
    try {
        wait_.show(1);
        // Any exception from the call or from its check goes to the catch below, which hides the
        // wait animation first.
        CheckResultServ(settings_.connection().call(settings_.saveMethod, values), true, 0);
        wait_.hide();
    } catch (...) {
        wait_.hide();
        // The row shown must be the row stored: the refused change goes, the error stays.
        fees().cancelUpdates();
        throw;
    }
    // Merging leaves no pending change before the reload.
    fees().mergeChangeLog();
    load();
}

void InstallmentFees::insertRow() {
    // No insert into a closed list or over an edit in progress.
    if (!fees().active() || isEditing(fees().state())) return;
    fees().append();
    // The cursor goes to column 1, the fee, because the installment is read-only.
    settings_.grid->setCurrentIndex(settings_.grid->model()->index(fees().currentRow(), 1));
}

void InstallmentFees::deleteRow() {
    if (!fees().active() || fees().currentRow() < 0 || isEditing(fees().state())) return;
    // Nothing is deleted unless the user confirms the CONF_EXCLUSAO text.
    if (!fw::AskYesNo(settings_.messages->Msg(QStringLiteral("CONF_EXCLUSAO")))) return;
    fees().deleteRow();
}

bool InstallmentFees::keyPressed(const QString& field, QKeyEvent& key) {
    // Insert and Ctrl+Delete are consumed here even when the command does nothing.
    if (key.key() == Qt::Key_Insert) {
        insertRow();
        return true;
    }
    if (key.key() == Qt::Key_Delete && key.modifiers().testFlag(Qt::ControlModifier)) {
        deleteRow();
        return true;
    }
    if (!printable(key) || !fees().active() || isEditing(fees().state())) return false;
    // An empty list has no current cell: typing there starts its first row.
    if (fees().rowCount() == 0) {
        insertRow();
        // False lets the key go on to the grid, which is now on the new row.
        return false;
    }
    if (field != QLatin1String(kFee)) return true;  // the installment is never typed
    fees().edit();
    return false;  // the key goes on into the cell editor the grid opens
}

double InstallmentFees::highestInstallment() const {
    double highest = 0;
    // Installments may be stored as double or integer; other values, such as null, are skipped. An
    // empty list gives 0, so its first new row is installment 1.
    const int field = fees().fieldIndex(kInstallment);
    for (int row = 0; row < fees().rowCount(); ++row) {
        const Value value = fees().valueAt(row, field);
        if (const double* number = std::get_if<double>(&value)) {
            highest = std::max(highest, *number);
        } else if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) {
            highest = std::max(highest, double(*whole));
        }
    }
    return highest;
}

}  // namespace vnd::screens
