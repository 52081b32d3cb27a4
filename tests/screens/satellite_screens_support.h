#pragma once
// The satellite screens of screens/auxiliary, by folder, as their creators make them (built,
// then their create handler), for the tests that walk every screen. The history dialog
// (folder "history") opens from a record of the main screen and is not listed here.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vnd::testing {

using SatelliteMaker = std::function<std::unique_ptr<QWidget>()>;

const std::map<std::string, SatelliteMaker>& satelliteScreens();

// The folders of screens/auxiliary (in the tree named by VND_SOURCE_DIR) that satelliteScreens()
// does not list, so that a new satellite cannot be left out of those tests. Throws when
// VND_SOURCE_DIR is not set.
std::vector<std::string> unlistedSatelliteFolders();

}  // namespace vnd::testing
