// The real sound door: the game's sounds on the machine's audio device, which
// opens only once the player has come to the hunt.
#pragma once

#include <string>

#include "forms/SoundOut.h"
#include "platform/Sound.h"

class QWidget;

namespace qm {

class SoundDevice : public SoundOut {
  public:
    void PlaySound(const std::string& fileName) override;
    // Opens the device as the pointer first comes over `w`.
    void OpenOnEntry(QWidget* w);

  private:
    Sound sound_;
};

}  // namespace qm
