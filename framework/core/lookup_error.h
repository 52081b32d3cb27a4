#pragma once
// A lookup on the host's database failed. The text is for the user; the database's own text
// goes to the log only, since it may show SQL or connection details.

#include <stdexcept>

namespace vnd::fw {

class LookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vnd::fw
