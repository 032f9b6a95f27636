// The start of every hunt: the chosen field's defaults, then the settings file.
#pragma once

namespace qm {

struct HuntState;
class Desktop;

// Starts a hunt from the chosen field's defaults, then re-reads the settings file.
void ResetHunt(HuntState& g, Desktop& desktop);

}  // namespace qm
