#pragma once
// TBtnPesquisa: the search button beside a code edit. On click it runs OnBeforePesq (which
// fills the list; setting its flag to false stops the search), shows EmptyError when the list
// is empty, otherwise lets the user pick a row in the dialog services' search list and runs
// OnAfterPesq with the row picked (a record set behind the list is moved to that row first),
// then gives the focus to the Associate edit. The button takes no focus, so clicking it does
// not leave the code edit and does not run its exit check. Errors of the handlers are reported
// at the click (event_boundary.h). The search list is titled by what the button searches
// (searchTitle).

#include <QAbstractItemModel>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "framework/core/dialogs.h"

namespace vnd::fw {

class TBtnPesquisa : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QString EmptyError READ emptyError WRITE setEmptyError)
public:
    explicit TBtnPesquisa(QWidget* parent = nullptr);

    QWidget* associate() const { return associate_; }
    void setAssociate(QWidget* edit) { associate_ = edit; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // The title of the search list: Title, or else the tool tip, which names what the button
    // searches ("Filial", "Tipo de Retirada").
    QString searchTitle() const { return title_.isEmpty() ? toolTip() : title_; }
    const QString& emptyError() const { return emptyError_; }
    void setEmptyError(const QString& text) { emptyError_ = text; }
    QAbstractItemModel* list() const { return list_; }
    // The rows to choose from (a RecordSetModel, a lookup query's model).
    void setList(QAbstractItemModel* list) { list_ = list; }
    void setSearchStyle(SearchStyle style) { style_ = style; }

    std::function<void(bool& proceed)> OnBeforePesq;
    std::function<void(int row)> OnAfterPesq;

    // What a click does; errors propagate to the caller.
    void pesquisar();

private:
    QPointer<QWidget> associate_;
    QPointer<QAbstractItemModel> list_;
    QString title_;
    QString emptyError_;
    SearchStyle style_ = SearchStyle::Simple;
};

}  // namespace vnd::fw
