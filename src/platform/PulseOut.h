// The sound server's way out: a playback stream on PulseAudio, or PipeWire's
// PulseAudio server, through libpulse loaded at run time.
#pragma once

#include <atomic>
#include <memory>

#include "platform/AudioOut.h"

namespace qm {

// Connects to the server the desktop runs; null when there is none. A server
// that takes the connection but does not answer (stopped, or hung) is kept:
// the stream comes up once it answers, and until then every sound is
// dropped. Waits up to two seconds for the server; `closing` cuts the wait
// short. Call it off the window thread.
std::unique_ptr<AudioOut> OpenPulseOut(int rate, const std::atomic<bool>& closing);

}  // namespace qm
