#pragma once
// The game's run from its command line to its last frame, shared by the shipped game and
// the development program, which adds its tools through a RunExtension.
#include "app/run/RunExtension.h"

namespace app {

// The whole run: parses args, plays, and returns the exit status. program names the
// executable in messages and in --help.
int RunGame(int argc, char** argv, const char* program, RunExtension& extension);

}  // namespace app
