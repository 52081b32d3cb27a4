/*
 * Walks a screen's tab widgets depth first and makes each visible tab current. For each page that
 * holds no tab widgets of its own, it writes a PNG of the whole screen. Photographer carries the
 * directory, the problems callback and the accumulated result through the recursion. outermostTabs
 * picks only the next level of tabs, so each nested widget is reached once, through the page that
 * holds it. Each page's problems are collected after any focused filter edit is left and before
 * its picture is taken.
 */
#include "host/screen_pictures.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

namespace vnd::host {
namespace {

// The tab widgets inside `container` that no other tab widget inside it holds.
QList<QTabWidget*> outermostTabs(QWidget& container) {
    QList<QTabWidget*> found;
    for (QTabWidget* tabs : container.findChildren<QTabWidget*>()) {
        // A tab widget hidden within the container is skipped along with all its pages.
        if (!tabs->isVisibleTo(&container)) continue;
        QWidget* above = tabs->parentWidget();
        // Climbs until it reaches the container or a tab widget. Only a widget whose climb reaches
        // the container is kept; deeper ones are found later from their own page.
        while (above != &container && !qobject_cast<QTabWidget*>(above)) {
            above = above->parentWidget();
        }
        if (above == &container) found.append(tabs);
    }
    return found;
}

// True when every pixel has the colour of the first: a page that drew nothing.
bool isBlank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) return false;
        }
    }
    return true;
}

// A tab that opens with the focus in its filter edit loads its data when the user leaves the
// edit: a Tab does so here, so that the pictures show the data a user sees.
void leaveFocusedEdit(QWidget& page) {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit == nullptr || !page.isAncestorOf(edit)) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(edit, &tab);
    QApplication::processEvents();
}

class Photographer {
public:
    Photographer(QWidget& screen, const QDir& directory,
                 const std::function<QStringList()>& pageProblems)
        : screen_(screen), directory_(directory), pageProblems_(pageProblems) {}

    void visit(QTabWidget& tabs, const QStringList& path) {
        for (int index = 0; index < tabs.count(); ++index) {
            if (!tabs.isTabVisible(index)) continue;
            QWidget* page = tabs.widget(index);
            // Only the first level uses the page's object name. Nested levels, and pages without a
            // name, use the tab title: path {"tshParGeral"} with title "Geral (1)" gives
            // "tshParGeral-Geral_1".
            const QString part = path.isEmpty() && !page->objectName().isEmpty()
                                     ? page->objectName()
                                     : fileNamePart(tabs.tabText(index));
            const QStringList pagePath = path + QStringList{part};
            tabs.setCurrentIndex(index);
            QApplication::processEvents();
            // When the index did not stay after events ran, the page is reported and neither
            // pictured nor descended into.
            if (tabs.currentIndex() != index) {
                result_.failures.append(pagePath.join(u'-') + QStringLiteral(": a aba não abriu."));
                continue;
            }
            leaveFocusedEdit(*page);
            for (const QString& problem : pageProblems_()) {
                result_.failures.append(pagePath.join(u'-') + QStringLiteral(": ") + problem);
            }
            const QList<QTabWidget*> nested = outermostTabs(*page);
            if (nested.isEmpty()) {
                picture(pagePath.join(u'-'));
                continue;
            }
            for (QTabWidget* inner : nested) visit(*inner, pagePath);
        }
    }

    PicturesResult result() const { return result_; }

private:
    void picture(const QString& name) {
        const QImage image = screen_.grab().toImage();
        const QString file = directory_.filePath(name + QStringLiteral(".png"));
        if (image.isNull() || isBlank(image)) {
            result_.failures.append(name + QStringLiteral(": a página ficou em branco."));
        } else if (!image.save(file, "PNG")) {
            result_.failures.append(name + QStringLiteral(": não foi possível gravar ") + file);
        } else {
            result_.written.append(file);
        }
    }

    QWidget& screen_;
    const QDir& directory_;
    const std::function<QStringList()>& pageProblems_;
    PicturesResult result_;
};

}  // namespace

QString fileNamePart(const QString& title) {
    QString part;
    bool gap = false;
    // Form D splits accented letters into a base letter plus combining marks, and the marks are
    // skipped, so "Ação" gives "Acao". Non-ASCII letters count as gaps. A gap adds "_" only before
    // a later kept character and never at the start, so leading and trailing separators never
    // appear.
    for (const QChar c : QString(title).remove(u'&').normalized(QString::NormalizationForm_D)) {
        if (c.isMark()) continue;
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            if (gap && !part.isEmpty()) part += u'_';
            part += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return part;
}

PicturesResult writeScreenPictures(QWidget& screen, const QDir& directory,
                                   const std::function<QStringList()>& pageProblems) {
    Photographer photographer(screen, directory, pageProblems);
    const QList<QTabWidget*> tabs = outermostTabs(screen);
    for (QTabWidget* outer : tabs) photographer.visit(*outer, {});
    PicturesResult result = photographer.result();
    // A screen without visible tab widgets writes nothing and is reported as failed.
    if (tabs.isEmpty()) result.failures.append(QStringLiteral("A tela não tem abas."));
    return result;
}

}  // namespace vnd::host
