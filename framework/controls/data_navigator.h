#pragma once
// DataNavigator: first, prior, next and last buttons that move the current row of the record
// set shown by a data source. The buttons take no focus, and a button is enabled only when its
// move is possible (browse state, a row to go to).

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "framework/controls/data_source.h"

namespace vnd::fw {

class DataNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DataNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    QToolButton* firstButton() const { return first_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* addButton(const QString& text, const QString& tip, void (RecordSet::*move)());
    void updateButtons();

    QPointer<DataSource> source_;
    QToolButton* first_;
    QToolButton* prior_;
    QToolButton* next_;
    QToolButton* last_;
};

}  // namespace vnd::fw
