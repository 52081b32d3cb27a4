#pragma once
// The controls of the store pages that are usable only while a check box is checked or a
// radio group holds a value, with the mandatory colour of their key edit. Each rule runs when
// its deciding control changes, by the user or when another store is shown, and all of them
// after each scroll and cancel of cdsLOJA.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QWidget;

namespace vnd::screens {

class LojaEnabling : public QObject {
    Q_OBJECT
public:
    // Finds the deciding controls and their dependants in the page and follows them.
    explicit LojaEnabling(QWidget* page);

    void applyAll();
    // The stored code of the checked item of a radio group bound with vndCodes; empty when
    // no item is checked.
    static QString valueOf(const QGroupBox* group);

private:
    void onChecked(std::vector<const char*> drivers, std::vector<const char*> dependants,
                   std::vector<const char*> mandatory = {});
    void follow(QWidget* driver, const std::function<void()>& rule);
    void applyServiceCharge();
    QWidget* control(const char* name) const;

    QWidget* page_;
    std::vector<std::function<void()>> rules_;
};

}  // namespace vnd::screens
