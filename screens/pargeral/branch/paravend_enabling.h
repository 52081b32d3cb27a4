#pragma once
// The controls of the "Filial" sub-tabs that are usable only while a check box is checked
// (an integration's address, a count that only applies with its option). Each rule runs when
// one of its boxes changes, by a click or by a new value from the record, and all of them
// after each scroll and cancel of the branch record.

#include <QObject>
#include <vector>

class QCheckBox;
class QWidget;

namespace vnd::screens {

class ParavendEnabling : public QObject {
    Q_OBJECT
public:
    // Finds the boxes and their controls in the page and follows the boxes.
    explicit ParavendEnabling(QWidget* page);

    void applyAll();

private:
    struct Rule {
        std::vector<QCheckBox*> drivers;  // the controls are enabled while any is checked
        std::vector<QWidget*> enabled;    // enabled while a driver is checked
        std::vector<QWidget*> disabled;   // enabled while no driver is checked
    };

    void add(QWidget* page, std::vector<const char*> drivers, std::vector<const char*> alsoOn,
             std::vector<const char*> enabled, std::vector<const char*> disabled = {});
    static void apply(const Rule& rule);

    std::vector<Rule> rules_;
};

}  // namespace vnd::screens
