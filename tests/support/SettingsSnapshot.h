// The five values the settings file carries, taken from the hunt state so a
// test compares them at once and prints them whole when they differ.
#pragma once

#include <ostream>
#include <string>

#include "state/HuntState.h"

namespace qm {

struct Snapshot {
    std::string name, score;
    i16 shotgun, eject, tree;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Of(const HuntState& g) {
    return {g.HighScoreName, g.HighScore, g.ShowShotgun, g.ShowEject, g.ShowTree};
}

inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    return os << "{\"" << s.name << "\", \"" << s.score << "\", " << s.shotgun << ", " << s.eject << ", " << s.tree
              << "}";
}

// Values before reading, so that "unchanged" shows.
inline HuntState Before() {
    HuntState g;
    g.HighScoreName = "Old";
    g.HighScore = "99";
    g.ShowShotgun = kFalse;
    g.ShowEject = kTrue;
    g.ShowTree = kFalse;
    return g;
}

}  // namespace qm
