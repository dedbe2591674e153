#pragma once
#include <string>

namespace testsupport {

// Where the test data and the game executable of this build are. Like the assets folder,
// they come from one generated file, so the rest of the suite compiles the same in any clone.
const std::string& TestDataDir();
const std::string& AppPath();

}  // namespace testsupport
