#pragma once
// The post of a store (cdsLOJA): the screen's steps of the before-post flow, in order, whatever
// sub-tab is current. Each code the store keeps is checked where its option asks for it: the
// products of the cover charge, the minimum consumption, the service charge (treatment P with
// the service charged) and the delivery fee (treatment P), the default waiter, the occurrence
// groups of the checked boxes and the production-message group when typed; then the price
// table, the operation type, the default table, the stock room and the location. The first
// failure shows its message, opens the page of its code and focuses it; the store stays in
// edit.

#include <QObject>

#include <QString>

class QWidget;

namespace vnd::screens {

class LojaLookups;

class LojaRules : public QObject {
    Q_OBJECT
public:
    LojaRules(QWidget* lojaPage, LojaLookups& lookups);
    ~LojaRules() override;

    void cdsLOJABeforePost();

private:
    bool checked(const char* box) const;
    QString radioValue(const char* group) const;
    void checkProducts();
    void checkPeopleAndGroups();
    void checkSalesManagement();

    QWidget* page_;
    LojaLookups& lookups_;
};

}  // namespace vnd::screens
