#include "framework/core/code_picture.h"

namespace vnd::fw {

namespace {

// Characters of an edit mask that stand for one character of the code; every other
// character of the mask part is a literal that separates levels.
bool isCodeCharacter(QChar c) { return QStringLiteral("09#LlAaCc").contains(c); }

}  // namespace

CodePicture::CodePicture(const QString& mask) : mask_(mask) {
    const QString pattern = mask.section(u';', 0, 0);
    int length = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == u'\\') {  // an escaped literal
            ++i;
        } else if (isCodeCharacter(c)) {
            ++length;
            continue;
        } else if (c == u'<' || c == u'>' || c == u'!') {  // case and alignment switches
            continue;
        }
        if (length > 0) levelLengths_.push_back(length);
        length = 0;
    }
    if (length > 0) levelLengths_.push_back(length);
}

int CodePicture::TamAcNivel(int level) const {
    int total = 0;
    for (int i = 0; i < level && i < GetTtNiveis(); ++i) total += levelLengths_[std::size_t(i)];
    return total;
}

}  // namespace vnd::fw
