#pragma once
// Error raised by a record set for a refused operation or a value that a field cannot take.
// The text is meant for the user (Portuguese).

#include <stdexcept>

namespace vnd {

class RecordSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vnd
