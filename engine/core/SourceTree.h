#pragma once
#include <string>

namespace engine {

// The assets folder of the checkout this binary was built from, for tools, tests and
// benchmarks run from the build tree (and the font fallback when no assets path is set).
// It comes from one generated file rather than a compile definition, so the compiler
// cache can share every other object between clones in different folders.
const std::string& SourceAssetsDir();

}  // namespace engine
