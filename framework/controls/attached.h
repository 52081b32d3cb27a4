#pragma once
// Helpers kept as children of a widget (a field link, focus handlers, an input blocker) are
// found by their C++ type. Most are plain QObjects without meta-object of their own, which
// QObject::findChild cannot tell apart, hence dynamic_cast.

#include <QObject>

namespace vnd::fw {

template <class Helper>
Helper* attachedTo(const QObject* owner) {
    if (!owner) return nullptr;
    for (QObject* child : owner->children()) {
        if (auto* helper = dynamic_cast<Helper*>(child)) return helper;
    }
    return nullptr;
}

}  // namespace vnd::fw
