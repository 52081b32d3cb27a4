/*
 * Collects what the tabs declare and checks each declaration as it arrives, then answers two
 * questions: which declaration belongs to the record set bound to the toolbar, and which page's
 * reload to run. recordSet and page append to two vectors. page accepts only a record set that was
 * declared before, so a tab calls recordSet first. reloadCurrent scans the page entries and uses
 * shownDepth to pick the deepest page the user currently sees.
 */
#include "screens/pargeral/frame/tab_declarations.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "framework/core/wait_animation.h"
#include "gateway/record_set.h"

namespace vnd::screens {
namespace {

// How many tab pages deep the page lies inside `pages`, counting itself, when it and every
// page holding it are current; -1 otherwise.
int shownDepth(const QWidget* page, const QTabWidget& pages) {
    // A QTabWidget holds its pages in an inner QStackedWidget, so a widget whose parent is a
    // stacked widget inside a tab widget is a tab page. Example: a sub-tab page inside a current
    // page of `pages` counts 1 at the sub-tab widget and 2 at `pages`, and returns 2.
    int depth = 0;
    for (const QWidget* w = page; w; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs) continue;
        // If an enclosing tab widget shows another page, this page is hidden.
        if (tabs->currentWidget() != w) return -1;
        ++depth;
        if (tabs == &pages) return depth;
    }
    return -1;
}

}  // namespace

void TabDeclarations::recordSet(RecordSet& set, RecordSetDeclaration declaration) {
    if (find(set)) {
        throw std::logic_error("Conjunto de registros declarado duas vezes: " + set.name());
    }
    // A stated table must have a name; kNoHistory and an unstated history carry a null table and
    // pass this check.
    if (const char* table = declaration.history.table(); table && *table == '\0') {
        throw std::logic_error("Tabela do histórico vazia na declaração de " + set.name());
    }
    recordSets_.push_back({std::move(declaration), &set});
}

void TabDeclarations::page(QWidget* page, RecordSet* bound, Reload reload) {
    // The page's record set must already be in recordSets_, which is why a tab declares its record
    // sets before its pages.
    if (bound && !find(*bound)) {
        throw std::logic_error("A página " + page->objectName().toStdString() +
                               " liga a barra de ferramentas a um conjunto de registros não "
                               "declarado: " +
                               bound->name());
    }
    pages_.push_back({page, bound, std::move(reload)});
}

const TabDeclarations::RecordSetEntry* TabDeclarations::find(const RecordSet& set) const {
    for (const RecordSetEntry& entry : recordSets_) {
        if (entry.recordSet == &set) return &entry;
    }
    return nullptr;
}

const TabDeclarations::RecordSetEntry& TabDeclarations::of(const RecordSet& bound) const {
    if (const RecordSetEntry* entry = find(bound)) return *entry;
    throw std::logic_error("A barra de ferramentas foi ligada a um conjunto de registros não "
                           "declarado: " +
                           bound.name());
}

bool TabDeclarations::reloadCurrent(const QTabWidget& pages, QWidget* mainWindow) const {
    const PageEntry* chosen = nullptr;
    int chosenDepth = 0;
    // Entries without a reload are skipped. Hidden pages (-1) never beat the starting depth of 0,
    // and the strict comparison keeps the first declared entry when two depths tie. Example: a tab
    // page at depth 1 and its current sub-tab page at depth 2 both have reloads, so the sub-tab's
    // reload runs.
    for (const PageEntry& entry : pages_) {
        if (!entry.reload) continue;
        const int depth = entry.page ? shownDepth(entry.page, pages) : -1;
        if (depth > chosenDepth) {
            chosen = &entry;
            chosenDepth = depth;
        }
    }
    if (!chosen) return false;
    // The wait animation stays up until the function returns, including when the reload throws.
    fw::WaitScope wait(mainWindow, 1);
    chosen->reload();
    return true;
}

}  // namespace vnd::screens
