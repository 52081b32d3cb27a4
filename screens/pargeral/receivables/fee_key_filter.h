#pragma once
// The keys a percentage edit of the receivables tab takes (the administration fees): "e" or
// "E" types the digit 0 (so "1e5" gives 105), a second decimal comma or point is refused, and
// so are signs; what remains must leave a number of at most 3 integer digits and 2 decimals.

class QLineEdit;

namespace vnd::screens {

void installFeeKeyFilter(QLineEdit* edit);

}  // namespace vnd::screens
