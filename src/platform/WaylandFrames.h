// Which Qt platform the game will start on, and whether the Wayland
// compositor draws window frames itself. Both are asked before the
// application object is made, so they look only at the environment and the
// command line, and at the compositor directly.
#pragma once

#include <chrono>

namespace qm {

// True when Qt will try its Wayland platform first: the platform named by
// -platform or QT_QPA_PLATFORM, else a Wayland session (WAYLAND_DISPLAY or
// XDG_SESSION_TYPE=wayland), else no X display either.
bool QtStartsOnWayland(int argc, const char* const* argv);

// True when the player named a platform: -platform with a value, or
// QT_QPA_PLATFORM set, even to an empty list or to the platform Qt would
// pick anyway.
bool PlayerChosePlatform(int argc, const char* const* argv);

enum class ServerFrames {
    kOffered,     // the compositor offers xdg-decoration: it draws frames
    kNotOffered,  // it answered without it: a client draws its own or none
    kUnknown,     // no compositor, or no answer in time
};

// One registry round trip with the compositor Qt would connect to, waiting
// at most `limit` for its answer.
ServerFrames AskCompositorForFrames(std::chrono::milliseconds limit);

}  // namespace qm
