/*
 * Builds four tool buttons that call RecordSet::first, prior, next or last on the bound data
 * source's record set, and keeps each button enabled only while its move can happen. updateButtons
 * reruns on every data-source signal that can change the state, the current row or the row count.
 * It also reruns when the navigator itself is enabled or disabled, since isEnabled is part of the
 * rule.
 */
#include "framework/controls/data_navigator.h"

#include <QEvent>
#include <QHBoxLayout>

#include "framework/controls/event_boundary.h"

namespace vnd::fw {

DataNavigator::DataNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    first_ = addButton(QStringLiteral("|<"), QStringLiteral("Primeiro"), &RecordSet::first);
    prior_ = addButton(QStringLiteral("<"), QStringLiteral("Anterior"), &RecordSet::prior);
    next_ = addButton(QStringLiteral(">"), QStringLiteral("Próximo"), &RecordSet::next);
    last_ = addButton(QStringLiteral(">|"), QStringLiteral("Último"), &RecordSet::last);
    // Runs only after all four buttons exist, since it sets the enabled state of each of them.
    updateButtons();
}

QToolButton* DataNavigator::addButton(const QString& text, const QString& tip,
                                      void (RecordSet::*move)()) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    // The member pointer picks the move; with no data source or no record set bound, a click does
    // nothing.
    connect(button, &QToolButton::clicked, this, guarded([this, move] {
                if (RecordSet* set = source_ ? source_->recordSet() : nullptr) (set->*move)();
            }));
    return button;
}

void DataNavigator::setDataSource(DataSource* source) {
    // Drops every connection from the old source to this navigator, so its signals stop updating
    // the buttons.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        for (auto signal : {&DataSource::recordSetChanged, &DataSource::stateChanged,
                            &DataSource::currentRowChanged, &DataSource::dataReloaded}) {
            connect(source, signal, this, &DataNavigator::updateButtons);
        }
    }
    updateButtons();
}

void DataNavigator::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) updateButtons();
}

void DataNavigator::updateButtons() {
    const RecordSet* set = source_ ? source_->recordSet() : nullptr;
    const bool browsing = isEnabled() && set && set->state() == RecordSetState::Browse;
    const int row = set ? set->currentRow() : -1;
    // Example: with 5 rows, row 0 enables only next and last, row 4 only first and prior, and row
    // -1 (no current row) enables none.
    const bool back = browsing && row > 0;
    const bool forward = browsing && row >= 0 && row + 1 < set->rowCount();
    first_->setEnabled(back);
    prior_->setEnabled(back);
    next_->setEnabled(forward);
    last_->setEnabled(forward);
}

}  // namespace vnd::fw
