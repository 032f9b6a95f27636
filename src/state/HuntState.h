// The hunt state: every value more than one window uses, under one name each.
// Every window reads and writes it in place.
#pragma once

#include <array>
#include <string>

#include "forms/Int16.h"
#include "state/Fields.h"

namespace qm {

constexpr int kDoveSlots = 5;

// The settings file's reader takes items of up to this many characters, so
// its line "HighScoreName=..." carries a name of at most 32,752 whole.
constexpr int kSettingsItemMaxChars = 32766;
constexpr int kHighScoreNameMaxChars = kSettingsItemMaxChars - 14;

struct HuntState {
    // Location and its defaults
    i16 Location = 0;
    std::array<i16, kFieldCount> LocationDoveFrequency{};
    std::array<i16, kFieldCount> LocationAppearInterval{};
    std::array<i16, kFieldCount> LocationDoveLimit{};

    // Hunt settings
    i16 DoveFrequency = 0;
    i16 AppearInterval = 0;
    i16 DoveLimit = 0;
    i16 ShellsPerBox = 0;
    i16 BoxPrice = 0;
    i16 GunCapacity = 0;
    i16 WardenChance = 0;
    i16 SlowDoves = kFalse;

    // Baselines for the cheat check
    i16 BaselineDoveFrequency = 0;
    i16 BaselineAppearInterval = 0;
    i16 BaselineDoveLimit = 0;
    i16 BaselineShellsPerBox = 0;
    i16 BaselineBoxPrice = 0;
    i16 BaselineGunCapacity = 0;
    i16 BaselineWardenChance = 0;

    // Money, points and counters of the current hunt
    i16 Money = 0;
    i16 ShellsLeft = 0;
    i16 Score = 0;
    i16 ShotBonus = 0;
    i16 SinglePoints = 0;
    i16 DoublePoints = 0;
    i16 TriplePoints = 0;
    i16 MysteryBonusStreak = 0;
    i16 MysteryBonusPoints = 0;
    i16 DovesBagged = 0;
    i16 DoublesCount = 0;
    i16 TriplesCount = 0;
    i16 ShotsFired = 0;
    i16 DoveCount = 0;
    i16 Cheated = kFalse;
    i16 ShotgunDelay = 0;

    // Program-wide state that outlives a hunt
    i16 SoundOn = kFalse;
    i16 ShowShotgun = kFalse;
    i16 ShowEject = kFalse;
    i16 ShowTree = kFalse;
    std::string HighScoreName;
    std::string HighScore;
    i16 WardenViolation = 0;
    std::string VersionText;

    // Hunt-window variables: they outlive the window, which sets them at each load
    i16 ShellsInGun = 0;
    i16 Bag = 0;
    i16 HitStreak = 0;
    i16 OverLimitWarned = kFalse;
    i16 DovesAloft = 0;
    std::array<i16, kDoveSlots> DoveState{};
    i16 EjectPhase = 0;
    i16 EjectLeft = 0;
    i16 EjectTop = 0;
    i16 SmokeLeft = 0;
    i16 SmokeTop = 0;
    std::string ScorePanelText;
};

}  // namespace qm
