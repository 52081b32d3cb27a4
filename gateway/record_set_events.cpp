/*
 * Keeps each event's handler list: add appends a handler, and assignment installs the only handler
 * or, given an empty function, clears the list.
 */
#include "gateway/record_set_events.h"

#include <stdexcept>

namespace vnd {

void RecordSetEvent::add(RecordSetHandler handler) {
    // Empty functions are refused because fire would call them.
    if (!handler) throw std::logic_error("Um tratador vazio não pode ser acrescentado ao evento.");
    handlers_.push_back(std::move(handler));
}

RecordSetEvent& RecordSetEvent::operator=(RecordSetHandler handler) {
    if (!handler) {
        handlers_.clear();
        return *this;
    }
    if (!handlers_.empty()) {
        throw std::logic_error(
            "O evento do conjunto de dados já tem um tratador; acrescente outro com add().");
    }
    handlers_.push_back(std::move(handler));
    return *this;
}

}  // namespace vnd
