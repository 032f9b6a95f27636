// The hunting field as accessibility tools see it: besides its name, a press
// action, so that a player who drives the game through a switch, a screen
// reader or any other assistive tool can fire as a mouse press would.
#pragma once

namespace qm {

// Registers the field's accessible interface with Qt; call once after the
// application object exists.
void InstallFieldAccessible();

}  // namespace qm
