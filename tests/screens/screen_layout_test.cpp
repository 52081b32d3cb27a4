// The layout of every page at the size of a 1366×768 screen: each label shows its whole text
// and stands next to the control it names. A failure names the page and the label.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "branch_fixture_support.h"
#include "framework/lookup/tab_page.h"
#include "label_layout_support.h"
#include "satellite_screens_support.h"

namespace vnd::testing {
namespace {

constexpr QSize kScreenSize(1366, 768);
// The room the host leaves the main screen on such a screen: title, menu and frame taken.
constexpr QSize kMainScreenSize(1300, 640);

// The tab titles from the outermost page down to `page` ("Filial / Frente de Caixa / ...").
QString pagePath(QWidget* page) {
    QStringList titles;
    for (QWidget* current = fw::tabPageOf(page); current;) {
        auto* tabs = qobject_cast<QTabWidget*>(current->parentWidget()->parentWidget());
        titles.prepend(tabs->tabText(tabs->indexOf(current)).remove(u'&'));
        current = fw::tabPageOf(tabs->parentWidget());
    }
    return titles.join(QStringLiteral(" / "));
}

// Shows each page of the window that holds no further tabs (the window itself when it has no
// tabs) and collects the problems of its labels, each label once, named with its page.
QStringList layoutProblemsOfEveryPage(QWidget& window) {
    QStringList problems;
    QSet<const QLabel*> reported;
    auto check = [&](const QString& page) {
        QApplication::processEvents();
        for (const LabelProblem& problem : labelLayoutProblems(window)) {
            if (reported.contains(problem.label)) continue;
            reported.insert(problem.label);
            problems.append(page + QStringLiteral(": ") + problem.text);
        }
    };
    bool anyPage = false;
    auto holdsTabs = [](const QWidget* page) {
        return std::ranges::any_of(
            page->findChildren<QTabWidget*>(),
            [page](const QTabWidget* tabs) { return tabs->isVisibleTo(page); });
    };
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (tabs->isHidden()) continue;
        for (int index = 0; index < tabs->count(); ++index) {
            QWidget* page = tabs->widget(index);
            if (!tabs->isTabVisible(index) || holdsTabs(page)) continue;
            fw::makePageCurrent(page);
            check(pagePath(page));
            anyPage = true;
        }
    }
    if (!anyPage) check(window.objectName());
    return problems;
}

// The check itself: a row whose label stands beside its edit passes, a label pushed away by
// a stretching layout, one narrower than its text and one cut by its container fail.
class ScreenLayout : public BranchFixture {};

TEST_F(ScreenLayout, TheCheckFindsLabelsThatAreCutOrFarFromTheirControl) {
    QWidget window;
    window.setObjectName(QStringLiteral("frmTeste"));
    auto* rows = new QVBoxLayout(&window);
    auto row = [&](const QString& name, const QString& text, bool stretch) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(text);
        label->setObjectName(name);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("dbe") + name);
        edit->setMaximumWidth(120);
        line->addWidget(label);
        line->addWidget(edit);
        if (stretch) line->addStretch();
        rows->addLayout(line);
        return label;
    };
    row(QStringLiteral("lblPerto"), QStringLiteral("Perto"), true);
    row(QStringLiteral("lblLonge"), QStringLiteral("Longe"), false);
    row(QStringLiteral("lblEstreito"), QStringLiteral("Texto mais largo que o rótulo"), true)
        ->setFixedWidth(40);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("pnlEstreito"));
    box->setFixedSize(60, 30);
    auto* inside = new QLabel(QStringLiteral("Texto que passa da borda"), box);
    inside->setObjectName(QStringLiteral("lblCortado"));
    inside->setGeometry(0, 0, 200, 20);
    rows->addWidget(box);
    window.resize(800, 200);
    window.show();
    QApplication::processEvents();

    QStringList found;
    for (const LabelProblem& problem : labelLayoutProblems(window)) {
        found.append(problem.label->objectName());
    }
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("lblCortado"), QStringLiteral("lblEstreito"),
                                  QStringLiteral("lblLonge")}));
}

TEST_F(ScreenLayout, EveryPageOfTheMainScreenShowsItsLabelsWholeAndBesideTheirControls) {
    openScreen();
    screen->window()->resize(kMainScreenSize);
    openBranch(QStringLiteral("0001"));
    const QStringList problems = layoutProblemsOfEveryPage(*screen);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    driver->expectNoMessage();
}

TEST_F(ScreenLayout, TheHistoryOfABranchRowShowsItsLabelsWholeAndBesideTheirControls) {
    openScreen();
    screen->window()->resize(kMainScreenSize);
    openBranch(QStringLiteral("0001"));
    bool shown = false;
    ScreenDriver::onNextModal([&](QWidget& window) {
        shown = true;
        window.resize(window.size().boundedTo(kScreenSize));
        const QStringList problems = layoutProblemsOfEveryPage(window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    });
    driver->click(QStringLiteral("sbtHistorico"));
    driver->expectNoMessage();
    EXPECT_TRUE(shown);
}

TEST_F(ScreenLayout, EverySatelliteScreenShowsItsLabelsWholeAndBesideTheirControls) {
    for (const auto& [name, make] : satelliteScreens()) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> satellite = make();
        satellite->resize(satellite->size().boundedTo(kScreenSize));
        satellite->show();
        const QStringList problems = layoutProblemsOfEveryPage(*satellite);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
    // A new satellite's folder fails here until satelliteScreens() creates its screen.
    EXPECT_EQ(unlistedSatelliteFolders(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vnd::testing
