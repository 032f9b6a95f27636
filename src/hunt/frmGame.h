// The hunt window: the field, the doves and the gun, the shell strip, the
// buttons, the message line, the status bar and the menus.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/Clock.h"
#include "forms/Form.h"
#include "state/HuntState.h"

namespace qm {

class Session;
class Desktop;
class SoundOut;
class WindowHost;
struct HuntState;

class frmGame : public Form {
  public:
    static constexpr const char* kName = "frmGame";

    frmGame(Session& session, WindowHost& windows, SoundOut& sound, Desktop& desktop);
    ~frmGame() override;

    // The field's invisible edges: Line1(0) is its right edge, Line1(1) its ground.
    static constexpr int Line1_0_X1 = 9585;
    static constexpr int Line1_1_Y1 = 6570;
    static constexpr int kDesignWidth = 11970;
    static constexpr int kHeight = 7770;
    static constexpr int kStatusBarTop = 7350;
    static constexpr int kStatusBarHeight = 420;

    // How many of each: flying doves (kDoveSlots), shotgun pictures (one per
    // aim zone), smoke puffs, loaded-shell marks (the most a gun holds),
    // status bar panels.
    static constexpr int kShotgunZones = 9;
    static constexpr int kSmokePuffs = 4;
    static constexpr int kShellSlots = 5;
    static constexpr int kStatusPanels = 6;

    // Background: the picture of one of the four stores.
    std::string picture;

    // Pictures on the field (left, top in twips)
    Image imgTree;
    std::array<Image, kDoveSlots> imgDove;
    std::array<Image, kShotgunZones> imgShotgun;
    Image imgShell;
    std::array<Image, kSmokePuffs> imgSmoke;  // imgSmoke1 .. imgSmoke4
    Image pctGameOver;
    Image pctMysteryBonus;
    Image pctCheater;
    std::array<Image, kShellSlots> pctShell;

    Label lblMessage;

    Button cmdLoad;
    Button cmdBuy;
    Button cmdExit;

    std::array<StatusPanel, kStatusPanels> sbrStatus;

    MenuItem mnuFileExit;
    MenuItem mnuSoundOn;
    MenuItem mnuScore;
    MenuItem mnuGameCustomize;
    MenuItem mnuReadMe;
    MenuItem mnuAbout;

    // Timers, made in this order (which breaks ties between timers due together)
    Timer tmrAppear;
    std::array<std::unique_ptr<Timer>, kDoveSlots> tmrDove;
    Timer tmrShotgunDelay;
    Timer tmrShellAnimation;
    Timer tmrDouble;
    Timer tmrTriple;
    Timer tmrMysteryBonus;
    Timer tmrStatusBar;

    // frmGame.cpp: the window, its menus, status bar and closing; input on the field.
    void Form_Load();
    void cmdExit_Click();
    // The window system's close command: unload, open nothing else.
    void Form_CloseBox();
    // Closing: the window's timers stop.
    void Unload();
    void sbrStatus_PanelClick(int panel);  // 1..6
    void tmrStatusBar_Timer();
    void mnuFileExit_Click();
    void mnuSoundOn_Click();
    void mnuScore_Click();
    void mnuGameCustomize_Click();
    void mnuReadMe_Click();
    void mnuAbout_Click();
    void PlaySoundEffect(const std::string& name);
    void RefreshStatusBar();
    // Marks the hunt when the customize dialog left it easier than it began.
    void CheatCheck();
    // Input on the field, in the window's twips: a press or a move goes to the
    // topmost visible picture under the pointer, else to the window.
    void Field_MouseDown(MouseButton button, int x, int y);
    void Field_MouseMove(int x, int y);
    // The pointer shape shown at a place: the picture's own, else the window's.
    Pointer PointerAt(int x, int y) const;
    // Pictures in stacking order, topmost first.
    std::vector<const Image*> Stack() const;
    // The topmost visible picture whose rectangle holds the point, or nullptr.
    const Image* ImageAt(int x, int y) const;

    // DoveFlight.cpp: doves come in, fly across, leave; a hit one falls.
    void tmrAppear_Timer();
    void tmrDove_Timer(int index);
    void LaunchDove(int slot);
    void AnimateFall(int slot);

    // Shotgun.cpp: shots, loading, the pause after a shot, buying boxes.
    void frmGame_MouseDown(MouseButton button, int x, int y);
    void frmGame_MouseMove(int x, int y);
    void imgTree_MouseMove(int x, int y);
    void FireShot();
    void cmdLoad_Click();
    // Loads one shell: the Load button's action, also a right press on the field.
    void Load();
    void tmrShotgunDelay_Timer();
    void cmdBuy_Click();

    // ShotEffects.cpp: the shotgun turning with the pointer, smoke, the spent shell.
    // Shotgun picture and smoke place for the pointer over the field or the tree.
    void AimUpdate(int x);
    void TreeAimUpdate(int x);
    void ShowShotgunZone(int zone);
    void tmrShellAnimation_Timer();

    // HitScoring.cpp: a hit, the bag, doubles, triples, the mystery bonus, the warden.
    void imgDove_MouseDown(int index, MouseButton button);
    void tmrDouble_Timer();
    void tmrTriple_Timer();
    void tmrMysteryBonus_Timer();
    void CheckWarden();

  private:
    Session& session_;
    WindowHost& windows_;
    SoundOut& sound_;
    Desktop& desktop_;
    HuntState& hunt_;
};

}  // namespace qm
