// The wiring of every screen holds: each page of the main screen opens without an error, the
// toolbar is bound only to declared record sets, each declared page binds the record set it
// declares, and every bound control and grid column names a field that its record set has once
// loaded. The satellite screens bind their controls when they are created. Names that are wrong
// (a record set, a field, a message key, a control) and grids left unbound fail here instead of
// showing a blank control.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

#include "branch_fixture_support.h"
#include "framework/controls/bound_fields.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/field_link.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/tab_page.h"
#include "framework/lookup/tax_number_lookup.h"
#include "gateway/captions.h"
#include "satellite_screens_support.h"
#include "screens/auxiliary/history/frm_historico.h"
#include "server/dictionary/dictionary.h"

namespace vnd::testing {
namespace {

// The bound controls under `root` whose field has no caption, as "control: field" lines; a
// link that names no field (the navigator's name label of a screen without one) shows none.
std::string fieldsWithoutCaption(const QWidget& root) {
    std::string missing;
    for (const fw::FieldLink* link : root.findChildren<fw::FieldLink*>()) {
        const std::string field = link->fieldName().toStdString();
        if (!field.empty() && columnCaption(field).empty()) {
            missing += link->control()->objectName().toStdString() + ": " + field + "\n";
        }
    }
    return missing;
}

// Every grid of a declared page shows a record set, and each of its columns a field of it (a
// grid left unbound shows no rows and no error).
void expectGridsShowTheirFields(const QWidget& page) {
    for (fw::DataGrid* grid : page.findChildren<fw::DataGrid*>()) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const fw::DataSource* source = grid->dataSource();
        ASSERT_TRUE(source && source->recordSet()) << "a grade não mostra conjunto de registros";
        const RecordSet& set = *source->recordSet();
        if (set.fieldCount() == 0) continue;
        const fw::RecordSetModel& columns = grid->recordSetModel();
        for (int column = 0; column < columns.columnCount(); ++column) {
            EXPECT_GE(set.fieldIndex(columns.fieldAt(column).toStdString()), 0)
                << columns.fieldAt(column).toStdString();
        }
    }
}

class ScreenBindings : public BranchFixture {
protected:
    // A store of the branch, so that the page of its order tickets has a store to show.
    ScreenBindings() {
        server.seed("INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA) VALUES ('0001', '01', 'LOJA');");
    }

    // Every tab page of the screen, outer pages before the pages they hold.
    QList<QWidget*> everyPage() const {
        QList<QWidget*> pages;
        for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                if (tabs->isTabVisible(index)) pages.append(tabs->widget(index));
            }
        }
        return pages;
    }
};

TEST_F(ScreenBindings, EveryPageOpensAndEveryDeclaredPageShowsFieldsItsRecordSetHas) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    for (QWidget* page : everyPage()) {
        SCOPED_TRACE(page->objectName().toStdString());
        fw::makePageCurrent(page);
        QApplication::processEvents();
        driver->expectNoMessage();
    }
    const screens::TabDeclarations& declared = screen->declarations();
    ASSERT_FALSE(declared.pages().empty());
    for (const screens::TabDeclarations::PageEntry& entry : declared.pages()) {
        SCOPED_TRACE(fw::tabPageOf(entry.page)->objectName().toStdString());
        fw::makePageCurrent(entry.page);
        QApplication::processEvents();
        driver->expectNoMessage();
        EXPECT_EQ(screen->dtsPadrao.recordSet(), entry.bound);
        if (!entry.bound) continue;
        EXPECT_TRUE(entry.bound->active());
        EXPECT_EQ(fw::unknownBoundFields(*screen, *entry.bound), QStringList());
        expectGridsShowTheirFields(*entry.page);
    }
}

// The history, the search lists and the reports name a field by its caption, declared once
// (gateway/captions.h): every field that a control of a page or a satellite shows has one.
TEST_F(ScreenBindings, EveryBoundControlOfEveryPageAndSatelliteShowsAFieldWithACaption) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    for (QWidget* page : everyPage()) {
        fw::makePageCurrent(page);
        QApplication::processEvents();
    }
    ASSERT_GT(screen->findChildren<fw::FieldLink*>().size(), 200);
    EXPECT_EQ(fieldsWithoutCaption(*screen), "");
    for (const auto& [name, make] : satelliteScreens()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fieldsWithoutCaption(*make()), "");
    }
}

// Each record set says where the history of its rows is kept, or that it has none; each one
// that names a table opens that table's history of its current row, which the server refuses
// when the table is unknown or its key is not the record set's key fields.
TEST_F(ScreenBindings, EveryDeclaredRecordSetStatesItsHistoryAndEachHistoryOpens) {
    openScreen();
    openBranch(QStringLiteral("0001"));
    const screens::TabDeclarations& declared = screen->declarations();
    ASSERT_FALSE(declared.recordSets().empty());
    for (const screens::TabDeclarations::RecordSetEntry& entry : declared.recordSets()) {
        EXPECT_TRUE(entry.history.stated())
            << entry.recordSet->name()
            << " does not state its history: .history = \"TABLE\" or .history = kNoHistory";
    }
    auto& history = driver->control<QToolButton>(QStringLiteral("sbtHistorico"));
    int opened = 0;
    for (const screens::TabDeclarations::PageEntry& entry : declared.pages()) {
        if (!entry.bound || !declared.of(*entry.bound).history.table()) continue;
        SCOPED_TRACE(entry.page->objectName().toStdString());
        fw::makePageCurrent(entry.page);
        QApplication::processEvents();
        if (!history.isEnabled()) continue;  // no current row to show
        bool shown = false;
        ScreenDriver::onNextModal([&](QWidget& window) {
            shown = dynamic_cast<auxiliary::TfrmHistorico*>(&window) != nullptr;
        });
        driver->click(QStringLiteral("sbtHistorico"));
        driver->expectNoMessage();
        EXPECT_TRUE(shown);
        if (shown) ++opened;
    }
    EXPECT_GT(opened, 0);
}

TEST_F(ScreenBindings, APageBindingAnUndeclaredRecordSetIsRefusedWhenTheScreenIsBuilt) {
    RecordSet undeclared("cdsSemDeclaracao");
    QWidget page;
    screens::TabDeclarations declarations;
    EXPECT_THROW(declarations.page(&page, &undeclared), std::logic_error);
    declarations.recordSet(undeclared,
                           {.toolbar = screens::kSingleRow, .history = screens::kNoHistory});
    EXPECT_NO_THROW(declarations.page(&page, &undeclared));
    EXPECT_THROW(declarations.recordSet(
                     undeclared, {.toolbar = screens::kEditedList, .history = screens::kNoHistory}),
                 std::logic_error);
    RecordSet emptyHistory("cdsHistoricoVazio");
    EXPECT_THROW(
        declarations.recordSet(emptyHistory, {.toolbar = screens::kSingleRow, .history = ""}),
        std::logic_error);
}

// Every code that a lookup of the screen writes names a row the server checks too: its column
// declares the reference with the lookup's own text, so a client that skips the screen cannot
// store a code the lookup would refuse, and is told why in the same words.
TEST_F(ScreenBindings, EveryCodeALookupWritesIsAReferenceTheServerChecks) {
    openScreen();
    const screens::TabDeclarations& declared = screen->declarations();
    struct Code {
        fw::DataSource* source;
        QString field;
        QString notFound;
    };
    std::vector<Code> codes;
    for (const fw::LookupField* lookup : screen->findChildren<fw::LookupField*>()) {
        // A filter edit stores nothing.
        if (lookup->codeSource() == nullptr) continue;
        codes.push_back({lookup->codeSource(), lookup->codeField(), lookup->notFoundText()});
    }
    for (const fw::TaxNumberLookup* lookup : screen->findChildren<fw::TaxNumberLookup*>()) {
        codes.push_back({lookup->codeSource(), lookup->codeField(), lookup->notFoundText()});
    }
    ASSERT_GT(codes.size(), 10u);
    for (const auto& [source, field, notFound] : codes) {
        ASSERT_NE(source->recordSet(), nullptr);
        const RecordSet& set = *source->recordSet();
        SCOPED_TRACE(set.name() + "." + field.toStdString());
        const char* table = declared.of(set).history.table();
        ASSERT_NE(table, nullptr) << "the record set names no table of the server";
        const server::ColumnDef* column = server::tableDef(table).column(field.toStdString());
        ASSERT_NE(column, nullptr) << "not a column of " << table;
        ASSERT_TRUE(column->reference.has_value())
            << "declare the reference of " << table << "." << column->name
            << " in the dictionary (references(...))";
        if (!column->reference->acceptsUnknown) {
            EXPECT_EQ(column->reference->message, notFound.toStdString())
                << "the server and the lookup give different texts";
        }
    }
}

TEST_F(ScreenBindings, EverySatelliteScreenBindsItsControlsWhenCreated) {
    for (const auto& [name, make] : satelliteScreens()) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(make());
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
    // A new satellite's folder fails here until satelliteScreens() creates its screen.
    EXPECT_EQ(unlistedSatelliteFolders(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vnd::testing
