#pragma once
// How the labels of a window are laid out: each label's text is shown whole, and stands next
// to the control it names (its buddy or, when it has none, the nearest control in its row).

#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace vnd::testing {

// The widest gap, in pixels, between a label's text and the control it names.
inline constexpr int kLabelGapLimit = 40;

struct LabelProblem {
    const QLabel* label;
    QString text;  // names the label and says what is wrong
};

// The problems of every label of `window` that is shown now: a text cut by the label's own
// size or by a container (a scroll area's content cuts it only across, since pages scroll
// down by design), and a text farther than kLabelGapLimit from its control.
std::vector<LabelProblem> labelLayoutProblems(const QWidget& window);

}  // namespace vnd::testing
