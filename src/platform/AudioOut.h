// A way out for the sound effects: the sound server's stream (PulseOut) or an
// SDL device (SdlOut). `Sound` chooses one as it opens and drives it through
// this alone, so a change to one way cannot disturb the other. Closing is
// the destructor; it stops the output's own thread before anything it
// renders from goes.
#pragma once

#include "sound/Mixer.h"

namespace qm {

class AudioOut {
  public:
    virtual ~AudioOut() = default;

    // Lets the output sound, once the clips it will play are decoded.
    virtual void Start() = 0;
    // Starts a clip, which must outlive the output; never waits on the
    // device or the server (a way that cannot place it drops it).
    virtual void Play(const Clip& clip) = 0;
    // What the output has carried so far.
    virtual const PlayCounts& Counts() const = 0;
};

}  // namespace qm
