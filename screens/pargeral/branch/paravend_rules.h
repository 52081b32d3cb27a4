#pragma once
// The checks of the branch parameter record cdsPARAVEND on the "Filial" tab: the before-post
// rules, which normalise and check the whole row in a fixed order whatever sub-tab is current
// (the first failure shows its message, opens the sub-tab of the offending control, focuses it
// and refuses the post, the row staying in edit), the day-part pickers, the enabling rules of
// the check boxes, and the exit checks of the closing day and of the processing date. The
// checks of the row's values are the branch's row rules (rules/branch/paravend_rules.h), which
// the server runs too; the code lookups and the checks of what the controls show run between
// them.
//
// The tab that owns cdsPARAVEND builds it after its page's controls exist and cdsPARAVEND is
// registered in the screen, and calls:
//   cdsPARAVENDBeforePost()  from the record set's before-post handler;
//   afterScroll()            from its after-scroll handler and after a cancel;
//   afterPost()              from its after-post handler.
// The rules connect the signals of the controls they follow themselves.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "framework/controls/screen_rules.h"
#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/shared/connection_source.h"

class QWidget;

namespace vnd::screens {

class DayPartPickers;
class FilialLookups;
class ParavendEnabling;

// Where the checks that other tabs own join the post of the branch row. Each runs at its
// place in the order of the rules, and fails as the rules do (message, focus, Abort).
enum class ParavendCheckPoint {
    NfceLogDirectory,        // after the sales-management day counts and the DOTZ directory
    Receivables,             // after the integration addresses
    Franchise,               // after the day parts
    ReceivablesAdjustments,  // after the comanda digit count
};

class ParavendRules : public QObject {
    Q_OBJECT
public:
    ParavendRules(fw::TfrmPadraoGrid& screen, QWidget* filialPage, FilialLookups& lookups,
                  ConnectionSource netParGeral);
    ~ParavendRules() override;

    void cdsPARAVENDBeforePost();
    // The day-part pickers take the row's times and the enabling rules run.
    void afterScroll();
    // The posted row and the pickers agree again.
    void afterPost();
    void addPostCheck(ParavendCheckPoint point, std::function<void()> check);

    // --- handlers of controls (connected by the rules)
    void dbeDiasFechExit();
    void dbdDataProcExit();
    void btnDirArqDotzClick();

private:
    // The screen's steps between the row rules, in the order of the post.
    void addScreenSteps();
    void runLookups();
    // The lookup as a step: when it fails, the code's sub-tab is opened and the code focused
    // before the error goes on.
    std::function<void()> lookup(const char* codeEdit, void (FilialLookups::*check)());
    void storeComboPositions();
    void checkConsolidationStart();
    void checkProcessingDate();
    void checkDayParts();

    QString text(const char* field) const;
    QWidget* control(const char* name) const;
    // Makes the sub-tabs holding the control current, focuses it and refuses the post with
    // the message of the key (`%s` replaced by `argument`).
    [[noreturn]] void failAt(QWidget* control, const QString& key,
                             const QString& argument = QString());

    QWidget* page_;
    FilialLookups& lookups_;
    RecordSet& cdsPARAVEND;
    fw::TMessages messages_;
    std::unique_ptr<DayPartPickers> dayParts_;
    std::unique_ptr<ParavendEnabling> enabling_;
    fw::ScreenRules rules_;
};

}  // namespace vnd::screens
