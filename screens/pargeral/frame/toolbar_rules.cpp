/*
 * Works out which toolbar actions are enabled from the state of the bound record set and from a
 * rule looked up by its name. ruleOf scans kRules comparing names without regard to case and falls
 * back to kUnlisted. toolbarActionsFor first gates each rule flag on browse state and on whether
 * there are rows. swallowsCtrlDelete reads one more flag of the same rule.
 */
#include "screens/pargeral/frame/toolbar_rules.h"

#include <QString>
#include <iterator>

#include "gateway/record_set.h"

namespace vnd::screens {
namespace {

enum class Include {
    Never,
    WhileEmpty,  // a record set of at most one row: a row may be added while there is none
    InBrowse,
};

// One row of kRules; the fields follow the column order shown above the table.
struct Rule {
    const char* recordSet;
    Include include;
    bool change;
    bool remove;
    bool search;
    bool navigate;
    bool swallowCtrlDelete;
};

// Used for any record set not named in kRules: it can be changed, searched and navigated, but
// takes no new rows, loses none, and lets Ctrl+Delete through.
constexpr Rule kUnlisted{"", Include::Never, true, false, true, true, false};

// clang-format off
constexpr Rule kRules[] = {
    // record set          include              change remove search navigate Ctrl+Delete
    {"cdsPARAMGERAL",      Include::Never,      true,  false, false, false,   false},
    {"cdsGERPARAMGERAL",   Include::Never,      true,  false, false, false,   false},
    {"cdsPARAMFISCAL",     Include::Never,      true,  false, false, false,   false},
    {"cdsPARAVEND",        Include::Never,      true,  false, false, false,   false},
    {"cdsContratoGer",     Include::WhileEmpty, true,  false, false, false,   false},
    {"cdsContratoFil",     Include::WhileEmpty, true,  true,  false, false,   false},
    {"cdsTipoConsReceb",   Include::InBrowse,   false, true,  true,  true,    false},
    {"cdsRegraFisPdv",     Include::InBrowse,   true,  true,  true,  true,    false},
    {"cdsTIPORECEFILIAL",  Include::InBrowse,   true,  true,  true,  true,    false},
    {"cdsTipoConsLoja",    Include::InBrowse,   true,  true,  true,  true,    false},
    {"cdsProdLoja",        Include::Never,      true,  false, true,  false,   true},
    {"cdsBANCO",           Include::Never,      true,  false, true,  true,    true},
    {"cdsCAIXA",           Include::Never,      true,  false, true,  true,    true},
    {"cdsLOJA",            Include::Never,      true,  false, true,  true,    true},
    {"cdsImposto",         Include::Never,      true,  false, true,  true,    true},
    {"cdsImpProd",         Include::Never,      true,  false, true,  true,    true},
    {"cdsTCons",           Include::Never,      true,  false, true,  true,    true},
    {"cdsTConsFili",       Include::Never,      true,  false, true,  true,    true},
    {"cdsPERCACRPROD",     Include::Never,      true,  false, true,  true,    true},
    {"cdsPRODEXTERNO",     Include::Never,      true,  false, true,  true,    true},
    {"cdsCOMANDAVENDALO",  Include::Never,      true,  false, true,  true,    true},
};
// clang-format on

const Rule& ruleOf(const RecordSet& set) {
    // The comparison ignores case, so a set named "CDSBANCO" gets the cdsBANCO row. The first
    // matching row wins.
    const QString name = QString::fromStdString(set.name());
    for (const Rule& rule : kRules) {
        if (name.compare(QLatin1String(rule.recordSet), Qt::CaseInsensitive) == 0) return rule;
    }
    return kUnlisted;
}

}  // namespace

ToolbarActions toolbarActionsFor(const RecordSet* bound) {
    ToolbarActions actions;
    // With no record set bound, every action stays false.
    if (!bound) return actions;
    const Rule& rule = ruleOf(*bound);
    const RecordSetState state = bound->state();
    const bool browse = state == RecordSetState::Browse;
    // rows needs browse state, so while editing, change, remove, search and reload are all off.
    const bool rows = browse && !bound->isEmpty();
    // A record set that is not open takes no row: there is nothing to add it to.
    actions.include = browse && (rule.include == Include::InBrowse ||
                                 (rule.include == Include::WhileEmpty && bound->isEmpty()));
    actions.change = rows && rule.change;
    actions.remove = rows && rule.remove;
    actions.search = rows && rule.search;
    actions.reload = rows;
    // Cancel and confirm follow only the editing state; the rule has no say over them.
    actions.cancel = actions.confirm = isEditing(state);
    // Navigation needs browse state only, not rows.
    actions.navigate = browse && rule.navigate;
    return actions;
}

bool swallowsCtrlDelete(const RecordSet* bound) {
    // Also false when no record set is bound.
    return bound && ruleOf(*bound).swallowCtrlDelete;
}

}  // namespace vnd::screens
