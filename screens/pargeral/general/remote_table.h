#pragma once
// One record set of a tab with its load and save methods on the screen's application-server
// connection: loaded when its tab is entered while it is inactive, fetched again by the tab's
// reload (any pending change is dropped), and saved after each post. A control of the screen
// bound to a field that the loaded record set lacks makes the load fail loudly.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "gateway/remote_connection.h"

namespace vnd::screens {

// The screen's connection, looked up at each call: the screen connects it after its tabs are
// built.
using ConnectionSource = std::function<RemoteConnection&()>;

class RemoteTable {
public:
    // Takes over the record set's after-post handler.
    RemoteTable(RecordSet& recordSet, ConnectionSource connection, std::string loadMethod,
                std::string saveMethod, QWidget* mainWindow);
    RemoteTable(const RemoteTable&) = delete;
    RemoteTable& operator=(const RemoteTable&) = delete;

    RecordSet& recordSet() const { return recordSet_; }
    void loadIfInactive();
    void reload();

private:
    void save();

    RecordSet& recordSet_;
    ConnectionSource connection_;
    std::string loadMethod_;
    std::string saveMethod_;
    QWidget* mainWindow_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
