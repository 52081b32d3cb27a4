#pragma once
// What the tabs of the sales-parameters screen declare to the frame, so that the frame keeps
// no table of its own about any area:
//
// - each record set that the toolbar acts on, with its toolbar policy, the server table that
//   keeps the history of its rows (or none), and the record sets edited along with it (its
//   companions: confirm posts them after it, cancel cancels them with it; and what the
//   toolbar's confirm checks before it posts the record set, if anything);
// - each page of a tab, with the record set bound to the toolbar while it is shown and what
//   the toolbar's reload fetches again there. The reload runs for the innermost page that the
//   user sees, so that a sub-tab's entry wins over its tab's.
//
// A page naming a record set that was not declared, a record set declared twice, an empty
// history table, and binding the toolbar to a record set that no tab declared are programming
// errors (std::logic_error).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "screens/pargeral/frame/history_table.h"
#include "screens/pargeral/frame/toolbar_policy.h"

class QTabWidget;

namespace vnd {
class RecordSet;
}

namespace vnd::screens {

class TabDeclarations {
public:
    using Reload = std::function<void()>;

    // What a tab says of one record set:
    //   declarations.recordSet(cdsBANCO, {.toolbar = kEditedList, .history = "BANCO"});
    // The toolbar and the history have no default, so that a declaration leaving one out does
    // not build (-Wmissing-field-initializers); the bindings test refuses an unstated history
    // all the same.
    struct RecordSetDeclaration {
        ToolbarPolicy toolbar;
        HistoryTable history;  // a table, or kNoHistory
        std::vector<RecordSet*> companions = {};
        // Runs when the toolbar's confirm finds the record set editing, after the focused
        // control is left and before the post; a refusal stops the confirm.
        std::function<void()> confirming = {};
        // What the tab's own state takes away from the actions the policy allows (no new row
        // while the list's filter has the focus); the tab asks for the toolbar again
        // (dtsPadraoStateChange) when that state changes.
        std::function<void(ToolbarActions&)> narrow = {};
    };
    struct RecordSetEntry : RecordSetDeclaration {
        RecordSet* recordSet;
    };
    struct PageEntry {
        QPointer<QWidget> page;
        RecordSet* bound;  // null: the toolbar has no record set on this page
        Reload reload;     // empty: the reload fetches nothing on this page
    };

    void recordSet(RecordSet& set, RecordSetDeclaration declaration);
    // `bound` must have been declared; null for a page without a record set of the toolbar.
    void page(QWidget* page, RecordSet* bound, Reload reload = {});

    // The declaration of the record set bound to the toolbar; throws for an undeclared one.
    const RecordSetEntry& of(const RecordSet& bound) const;
    // Runs, under the wait animation, the reload of the innermost page shown in `pages` that
    // has one. False when no shown page has a reload. Errors propagate.
    bool reloadCurrent(const QTabWidget& pages, QWidget* mainWindow) const;

    const std::vector<RecordSetEntry>& recordSets() const { return recordSets_; }
    const std::vector<PageEntry>& pages() const { return pages_; }

private:
    const RecordSetEntry* find(const RecordSet& set) const;

    std::vector<RecordSetEntry> recordSets_;
    std::vector<PageEntry> pages_;
};

}  // namespace vnd::screens
