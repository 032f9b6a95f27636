#include "views/AllViews.h"

#include "hunt/frmGame.h"
#include "hunt/frmGameView.h"
#include "hunt/frmGameWarden.h"
#include "hunt/frmGameWardenView.h"
#include "platform/QtShell.h"
#include "screens/frmAbout.h"
#include "screens/frmAboutView.h"
#include "screens/frmScore.h"
#include "screens/frmScoreView.h"
#include "screens/frmScoring.h"
#include "screens/frmScoringView.h"
#include "screens/frmSplash.h"
#include "screens/frmSplashView.h"
#include "settings/frmCustomize.h"
#include "settings/frmCustomizeView.h"
#include "settings/frmLocation.h"
#include "settings/frmLocationView.h"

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
