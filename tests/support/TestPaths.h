#pragma once
#include <string>

namespace testsupport {

// Where the test data and the development program (lanternfall-dev) of this build are. Like the assets
// folder, they come from one generated file, so the rest of the suite compiles the same in any clone.
const std::string& TestDataDir();
const std::string& DevAppPath();

}  // namespace testsupport
