#pragma once
// The levels of a hierarchical code read from its edit mask: "99.99.999;0; " has three
// levels of 2, 2 and 3 characters. Stored codes hold no separators, so lengths count only
// the characters of the code itself.

#include <QString>
#include <vector>

namespace vnd::fw {

class CodePicture {
public:
    explicit CodePicture(const QString& mask);

    const QString& mask() const { return mask_; }
    // Number of levels.
    int GetTtNiveis() const { return int(levelLengths_.size()); }
    // Length of a code up to and including the level (1-based); 0 for level 0 or less, the
    // whole length past the last level.
    int TamAcNivel(int level) const;

private:
    QString mask_;
    std::vector<int> levelLengths_;
};

}  // namespace vnd::fw
