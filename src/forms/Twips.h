// Twips, the unit every window is laid out in: 1440 to the inch, 15 to a
// pixel of the screens the windows were drawn for.
#pragma once

namespace qm {

constexpr int kTwipsPerPixel = 15;

// Pixels from twips, cut toward zero as the window system placed controls.
constexpr int Px(double twips) { return static_cast<int>(twips) / kTwipsPerPixel; }
// Pixels from twips, to the nearest pixel.
constexpr int PxRounded(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
// Twips from pixels.
constexpr int Twips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace qm
