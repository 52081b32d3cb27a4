#pragma once
// Pictures of a screen, page by page: every tab of its outermost tab widgets and of the tab
// widgets nested in them is made current in turn, and each page that holds no further tabs is
// written as a PNG named after its tab path: the object name of the outermost page, then the
// titles of the nested tabs ("tshParGeral-Geral_1.png").

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vnd::host {

struct PicturesResult {
    QStringList written;   // paths of the files written
    QStringList failures;  // one text per page that could not be pictured
};

// `pageProblems` is asked after each page is made current and returns the errors that
// opening it raised (empty when none); a page with errors counts as failed, and is still
// pictured.
PicturesResult writeScreenPictures(QWidget& screen, const QDir& directory,
                                   const std::function<QStringList()>& pageProblems);

// A tab title as a file-name part: accents dropped, accelerator marks removed, every run of
// other characters than letters and digits turned into one "_" ("Geral (1)" gives "Geral_1").
QString fileNamePart(const QString& title);

}  // namespace vnd::host
