#pragma once
// The branch filter of a tab whose rows belong to one branch: a code edit, the name edit beside
// it and a search button over the branches.
//
// - An empty filter takes the host's branch when the tab is entered (TrataFili).
// - Entering the code edit, or typing in it, closes the tab's rows (they belong to the branch
//   shown before); typing also clears the name.
// - Leaving the code edit with a code pads it with zeros to four, looks it up, and shows the
//   code and the name of the branch found, then tells the tab (which may load); a code no
//   branch has raises the tab's "not found" message, and the focus goes back to the edit.
// - A pick from the search button shows the code and the name picked.
// - The branch a load needs is the padded code; an empty filter raises the tab's "required"
//   message.
// The tab gives the texts: its message table and the keys of the two messages.

#include <QObject>
#include <QString>
#include <functional>

#include "framework/controls/btn_pesquisa.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"

class QLineEdit;

namespace vnd::screens {

class BranchFilter : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QLineEdit* codeEdit = nullptr;
        QLineEdit* nameEdit = nullptr;
        fw::TBtnPesquisa* searchButton = nullptr;
        const fw::TMessages* messages = nullptr;  // holds the two keys
        QString notFoundKey;                      // a code no branch has
        QString requiredKey;                      // an empty filter where a branch is needed
        std::function<void()> closeRows;          // entering or typing in the filter
        std::function<void()> branchChosen;       // after leaving with a branch found; optional
    };

    // Lives as a child of the code edit. Throws std::invalid_argument when a control, the
    // message table, one of its keys or closeRows is missing.
    explicit BranchFilter(Settings settings);

    // The code as typed (not padded).
    QString typed() const;
    // The padded code; raises the "required" message when the filter is empty.
    QString required() const;
    // Fills an empty filter with the host's branch. True when the filter has then the focus
    // (the user may change the branch, and the tab loads when the filter is left); false when
    // the tab goes on with the branch shown.
    bool fillEmpty();

private:
    void entered();
    void changed();
    void left();
    void openBranches(const QString& code, const QString& allFlag);

    Settings settings_;
    fw::TADOIBQuery branches_;
};

}  // namespace vnd::screens
