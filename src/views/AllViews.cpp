/*
 * Registers with the Qt shell eight pairs, one for each of the game's windows, each naming the
 * window's core type first and the Qt view type that shows it second.
 */
#include "views/AllViews.h"

#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "platform/QtShell.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmScoring.h"
#include "screens/frmSplash.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "views/hunt/frmGameView.h"
#include "views/hunt/frmGameWardenView.h"
#include "views/screens/frmAboutView.h"
#include "views/screens/frmScoreView.h"
#include "views/screens/frmScoringView.h"
#include "views/screens/frmSplashView.h"
#include "views/settings/frmCustomizeView.h"
#include "views/settings/frmLocationView.h"

namespace qm {

void RegisterAllViews(QtShell& shell) {
    shell.Register<frmGame, frmGameView>();
    shell.Register<frmCustomize, frmCustomizeView>();
    shell.Register<frmGameWarden, frmGameWardenView>();
    shell.Register<frmScoring, frmScoringView>();
    shell.Register<frmSplash, frmSplashView>();
    shell.Register<frmLocation, frmLocationView>();
    shell.Register<frmScore, frmScoreView>();
    shell.Register<frmAbout, frmAboutView>();
}

}  // namespace qm
