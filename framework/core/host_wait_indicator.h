#pragma once
// The gateway's wait indicator shown with the host's wait animation over a main window.

#include <QPointer>
#include <QWidget>

#include "gateway/wait_indicator.h"

namespace vnd::fw {

class HostWaitIndicator : public vnd::WaitIndicator {
public:
    explicit HostWaitIndicator(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}

    void show(int kind) override;
    void hide() override;

private:
    QPointer<QWidget> mainWindow_;
};

}  // namespace vnd::fw
