/*
 * Puts the hunt state back to a fresh start. It fills the per-field tables from the field defaults
 * and sets the shop and gun defaults. It then takes the chosen field's values, copies them as
 * baselines, zeroes the tallies, and finally reads the settings file.
 */
#include "run/ResetHunt.h"

#include "run/IniFile.h"
#include "state/HuntState.h"

namespace qm {

void ResetHunt(HuntState& g, Desktop& desktop) {
    g.LocationDoveFrequency = FieldColumn(&FieldDefaults::doveFrequency);
    g.LocationAppearInterval = FieldColumn(&FieldDefaults::appearInterval);
    g.LocationDoveLimit = FieldColumn(&FieldDefaults::doveLimit);

    g.ShellsPerBox = 25;
    g.BoxPrice = 5;
    g.GunCapacity = 3;
    g.WardenChance = 2;

    // Location must be a valid index into the per-field tables just filled.
    g.DoveFrequency = g.LocationDoveFrequency[g.Location];
    g.AppearInterval = g.LocationAppearInterval[g.Location];
    g.DoveLimit = g.LocationDoveLimit[g.Location];

    // The baselines are taken here, before the settings file is read below.
    g.BaselineDoveFrequency = g.DoveFrequency;
    g.BaselineAppearInterval = g.AppearInterval;
    g.BaselineDoveLimit = g.DoveLimit;
    g.BaselineShellsPerBox = g.ShellsPerBox;
    g.BaselineBoxPrice = g.BoxPrice;
    g.BaselineGunCapacity = g.GunCapacity;
    g.BaselineWardenChance = g.WardenChance;

    g.Money = 0;
    g.DoveCount = kDoveSlots;
    g.SinglePoints = 5;
    g.DoublePoints = 10;
    g.TriplePoints = 25;
    g.ShotBonus = 100;
    g.MysteryBonusStreak = 5;
    g.MysteryBonusPoints = 50;
    g.DovesBagged = 0;
    g.DoublesCount = 0;
    g.TriplesCount = 0;
    g.ShotsFired = 0;
    g.SlowDoves = kFalse;
    g.Cheated = kFalse;

    // Read last, so anything it sets replaces the values above.
    ReadSettingsFile(g, desktop);
}

}  // namespace qm
