// The one list of the game's windows and their views, shared by the program,
// the view tests and the benchmarks.
#pragma once

namespace qm {

class QtShell;

void RegisterAllViews(QtShell& shell);

}  // namespace qm
