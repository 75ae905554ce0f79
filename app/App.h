#pragma once
// Runs the game with parsed options; returns the process's exit code.
#include "app/Options.h"

namespace kestrow_app {

int Run(const Options& options);

}  // namespace kestrow_app
