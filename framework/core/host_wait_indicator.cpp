/*
 * Passes the gateway's show and hide on to the host's wait animation, which is drawn over the main
 * window given at construction, or with a null window once that window is destroyed.
 */
#include "framework/core/host_wait_indicator.h"

#include "framework/core/wait_animation.h"

namespace vnd::fw {

void HostWaitIndicator::show(int kind) { ActiveShowAvi(mainWindow_, kind); }

void HostWaitIndicator::hide() { DeactiveShowAvi(); }

}  // namespace vnd::fw
