// Every picture the windows show, by the name of the control that holds it.
// The core needs the sizes (images take the size of their picture); the asset
// generator draws to them and the asset test checks the embedded set against them.
// How the built pictures, lettering and sounds are stored is the platform's
// (catalogue/AssetCatalogue.h).
#pragma once

#include <array>
#include <string_view>

namespace qm {

struct PictureInfo {
    std::string_view name;
    int width;         // pixels
    int height;        // pixels
    bool transparent;  // drawn over the field or a window with see-through parts
};

inline constexpr std::array<PictureInfo, 63> kPictures{{
    // field backgrounds
    {"pcpMorning", 639, 441, false},
    {"pcpOriginal", 640, 440, false},
    {"pcpAfternoon", 639, 441, false},
    {"pcpEngland", 639, 441, false},
    // dove frames; imgDove is the sprites' shared first picture
    {"imgDove", 32, 32, true},
    {"imgDoveRight1", 32, 32, true},
    {"imgDoveRight2", 32, 32, true},
    {"imgDoveRight3", 32, 32, true},
    {"imgDoveRight4", 32, 32, true},
    {"imgDoveLeft1", 32, 32, true},
    {"imgDoveLeft2", 32, 32, true},
    {"imgDoveLeft3", 32, 32, true},
    {"imgDoveLeft4", 32, 32, true},
    {"imgDoveHit", 32, 32, true},
    {"imgDoveDown1", 32, 32, true},
    {"imgDoveDown2", 32, 32, true},
    // the shotgun from far left (0) through straight up (4) to far right (8)
    {"imgShotgun0", 84, 77, true},
    {"imgShotgun1", 67, 93, true},
    {"imgShotgun2", 54, 99, true},
    {"imgShotgun3", 46, 104, true},
    {"imgShotgun4", 29, 108, true},
    {"imgShotgun5", 46, 104, true},
    {"imgShotgun6", 54, 99, true},
    {"imgShotgun7", 67, 93, true},
    {"imgShotgun8", 84, 77, true},
    // muzzle smoke
    {"imgSmoke1", 40, 30, true},
    {"imgSmoke2", 40, 30, true},
    {"imgSmoke3", 40, 30, true},
    {"imgSmoke4", 29, 22, true},
    // the spent shell's tumbling frames; 0 and 1 are the same image
    {"imgShell1_0", 32, 32, true},
    {"imgShell1_1", 32, 32, true},
    {"imgShell1_2", 32, 32, true},
    {"imgShell1_3", 32, 32, true},
    {"imgShell1_4", 32, 32, true},
    {"imgShell1_5", 32, 32, true},
    {"imgShell1_6", 32, 32, true},
    {"imgShell1_7", 32, 32, true},
    {"imgShell1_8", 32, 32, true},
    {"imgShell1_9", 32, 32, true},
    // loaded-shell indicator, also the Load button's face
    {"pctShell", 20, 20, false},
    {"imgTree", 256, 423, true},
    {"pctGameOver", 254, 34, true},
    {"pctMysteryBonus", 256, 30, true},
    {"pctCheater", 65, 19, false},
    // the warden's pictures
    {"pcpTooManyDoves", 261, 319, false},
    {"pcpTooManyShells", 261, 319, false},
    // start-up title picture
    {"Picture1", 318, 238, false},
    // location chooser previews
    {"imgMorning", 160, 110, false},
    {"imgOriginal", 160, 110, false},
    {"imgAfternoon", 160, 110, false},
    {"Image1", 160, 110, false},
    // window icons; the hunt window uses imgDoveRight1, the chooser imgDove
    {"iconSplash", 32, 32, true},
    {"iconSplash16", 16, 16, true},
    {"iconCustomize", 32, 32, true},
    {"iconCustomize16", 16, 16, true},
    {"iconScoring", 32, 32, true},
    {"iconScoring16", 16, 16, true},
    {"iconScore", 32, 32, true},
    {"iconScore16", 16, 16, true},
    {"iconGameWarden", 32, 32, true},
    {"iconGameWarden16", 16, 16, true},
    // 16-pixel companion of the hunt window's dove icon
    {"iconGame16", 16, 16, true},
    {"iconLocation16", 16, 16, true},
}};

// The table row of a named picture, or nullptr for a name not in the table.
const PictureInfo* FindPicture(std::string_view name);

}  // namespace qm
