// Qt settings the game chooses for the player's desktop. Each is set only
// where the player's own environment leaves it unset, so the player can
// still change it; programs the game starts get the player's environment.
#pragma once

#include <string>
#include <vector>

namespace qm {

// Call before the application object is made, with its arguments.
void ApplyPlatformDefaults(int argc, const char* const* argv);

// The environment the game started with, without the defaults it added, as
// "NAME=value" entries of the bytes they hold.
std::vector<std::string> PlayerEnvironment();

}  // namespace qm
