/*
 * Builds the hunt window and runs its load, status bar, menus and closing, and routes mouse input
 * on the field. The constructor places every picture and creates the timers in a fixed order.
 * tmrAppear and tmrShellAnimation run from construction on, while Form_Load resets the hunt
 * figures in HuntState with the window disabled. RefreshStatusBar rewrites all six panels from
 * HuntState and keeps the score panel's text, which sbrStatus_PanelClick compares against. Field
 * input goes through ImageAt, which walks Stack topmost first, so a dove or the tree under the
 * pointer takes a press or a move before the window does.
 */
#include "hunt/frmGame.h"

#include "forms/Desktop.h"
#include "forms/SoundOut.h"
#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {

// Where idle doves wait, one left per slot, right of the field's edge and so outside the window
// once Form_Load narrows it.
constexpr std::array<int, kDoveSlots> kDoveParkLeft{9675, 10080, 10530, 10935, 11340};
constexpr int kDoveParkTop = 4905;

struct ShotgunPlace {
    int left, top;
};
// One place per shotgun picture, indexed like the aim zones in ShotEffects.cpp.
constexpr std::array<ShotgunPlace, frmGame::kShotgunZones> kShotgunPlace{{{4005, 5445},
                                                                          {4230, 5220},
                                                                          {4455, 5130},
                                                                          {4635, 5040},
                                                                          {4950, 4995},
                                                                          {4995, 5040},
                                                                          {5085, 5130},
                                                                          {5175, 5220},
                                                                          {5220, 5445}}};
constexpr std::array<ShotgunPlace, frmGame::kSmokePuffs> kSmokePark{
    {{10125, 6615}, {10260, 6705}, {10215, 6615}, {10215, 6615}}};
// Left of each loaded-shell mark by slot: marks 4 and 5 sit left of the first three.
constexpr std::array<int, frmGame::kShellSlots> kShellIndicatorLeft{4230, 4590, 4950, 3870, 3510};
constexpr int kShellIndicatorTop = 6795;
// The sixth panel holds the score, is drawn raised and opens the scoring window when clicked.
constexpr std::array<int, frmGame::kStatusPanels> kPanelWidth{1400, 1400, 1500, 1500, 1500, 2200};

}  // namespace

// tmrShotgunDelay gets no interval here; Form_Load, FireShot and Load each set one before starting
// it.
frmGame::frmGame(Session& session, WindowHost& windows, SoundOut& sound, Desktop& desktop)
    : Form(kName),
      tmrAppear(
          session.clock, [this] { tmrAppear_Timer(); }, 1000),
      tmrShotgunDelay(session.clock, [this] { tmrShotgunDelay_Timer(); }),
      tmrShellAnimation(
          session.clock, [this] { tmrShellAnimation_Timer(); }, 20),
      tmrDouble(
          session.clock, [this] { tmrDouble_Timer(); }, 1000),
      tmrTriple(
          session.clock, [this] { tmrTriple_Timer(); }, 1000),
      tmrMysteryBonus(
          session.clock, [this] { tmrMysteryBonus_Timer(); }, 3000),
      tmrStatusBar(
          session.clock, [this] { tmrStatusBar_Timer(); }, 1500),
      session_(session),
      windows_(windows),
      sound_(sound),
      desktop_(desktop),
      hunt_(session.g) {
    width = kDesignWidth;
    height = kHeight;

    imgTree = Image("imgTree", 5670, -180, "imgTree", true);
    for (int i = 0; i < kDoveSlots; ++i) {
        imgDove[i] = Image("imgDove(" + std::to_string(i) + ")", kDoveParkLeft[i], kDoveParkTop, "imgDove", true);
        imgDove[i].pointer = Pointer::Crosshair;
    }
    for (int i = 0; i < kShotgunZones; ++i)
        imgShotgun[i] = Image("imgShotgun(" + std::to_string(i) + ")", kShotgunPlace[i].left, kShotgunPlace[i].top,
                              "imgShotgun" + std::to_string(i), false);
    imgShell = Image("imgShell", 9630, 6660, "imgShell1_0", true);
    for (int i = 0; i < kSmokePuffs; ++i)
        imgSmoke[i] = Image("imgSmoke" + std::to_string(i + 1), kSmokePark[i].left, kSmokePark[i].top,
                            "imgSmoke" + std::to_string(i + 1), false);
    pctGameOver = Image("pctGameOver", 9810, 5535, "pctGameOver", true);
    pctMysteryBonus = Image("pctMysteryBonus", 9810, 6120, "pctMysteryBonus", true);
    pctCheater = Image("pctCheater", 180, 6660, "pctCheater", false);
    for (int i = 0; i < kShellSlots; ++i)
        pctShell[i] =
            Image("pctShell(" + std::to_string(i) + ")", kShellIndicatorLeft[i], kShellIndicatorTop, "pctShell", false);

    lblMessage = {.caption = "", .left = 1350, .top = 6975};  // sized to its text
    cmdLoad = {.caption = "", .left = 5355, .top = 6705, .width = 555, .height = 510};
    cmdBuy = {.caption = "&Buy Shells", .enabled = false, .left = 6840, .top = 6750, .width = 1230, .height = 510};
    cmdExit = {.caption = "&Finish Hunt", .left = 8235, .top = 6750, .width = 1230, .height = 510};

    for (int i = 0; i < kStatusPanels; ++i) {
        sbrStatus[i].width = kPanelWidth[i];
        sbrStatus[i].bevel = i == 5 ? Bevel::Raised : Bevel::Sunken;
    }

    mnuFileExit = {"E&xit"};
    mnuSoundOn = {"Sound", true};
    mnuScore = {"High Score"};
    mnuGameCustomize = {"&Customize"};
    mnuReadMe = {"&Read Me"};
    mnuAbout = {"&About"};

    // Each dove timer captures its own slot index. The 10 is replaced at launch by a random 1..75.
    for (int i = 0; i < kDoveSlots; ++i)
        tmrDove[i] = std::make_unique<Timer>(
            session.clock, [this, i] { tmrDove_Timer(i); }, 10);

    // Running from the moment the window exists.
    tmrAppear.Start();
    tmrShellAnimation.Start();
}

frmGame::~frmGame() = default;

void frmGame::Form_Load() {
    // Field edge plus 10 is 9595, so the parked doves (9675 and up), the shell, the smoke, the
    // game-over and the bonus pictures all start outside the visible window.
    width = Line1_0_X1 + 10;
    const ScreenMetrics s = windows_.Screen();
    left = (s.widthTwips - width) / 2;
    top = (s.heightTwips - height) / 2;
    const float pixelsAcross = static_cast<float>(s.widthTwips) / static_cast<float>(s.twipsPerPixelX);
    // On any screen not 1024 pixels wide, top drops to a third of the centred value: with 11520
    // twips of height, (11520 - 7770) / 2 = 1875 becomes 625.
    if (pixelsAcross != 1024.0f) top = top / 3;

    picture = FieldPicture(hunt_.Location);

    // Kept disabled while the hunt figures are reset below.
    enabled = false;
    hunt_.ShotgunDelay = 840;
    tmrShotgunDelay.SetInterval(hunt_.ShotgunDelay);
    // The assignments after this call are the last word on those figures for the new hunt.
    session_.ResetHunt();
    hunt_.ShellsInGun = 0;
    hunt_.Bag = 0;
    hunt_.OverLimitWarned = kFalse;
    hunt_.HitStreak = 0;
    hunt_.Score = 0;
    // 99 marks the spent-shell flight as idle; FireShot starts a flight only from 99.
    hunt_.EjectPhase = 99;
    // Only marks up to the gun's capacity are hidden, and never more than five.
    for (int i = 0; i < hunt_.GunCapacity && i < kShellSlots; ++i) pctShell[i].visible = false;
    tmrAppear.SetInterval(hunt_.AppearInterval);
    hunt_.DovesAloft = 0;
    for (int i = 0; i < hunt_.DoveCount && i < kDoveSlots; ++i) hunt_.DoveState[i] = 1;
    // The hunt starts with one box of shells in reserve and none in the gun.
    hunt_.ShellsLeft = hunt_.ShellsPerBox;
    RefreshStatusBar();
    // cmdBuy is built disabled, so this only keeps it off; hits and purchases switch it later.
    if (hunt_.Money < hunt_.BoxPrice) cmdBuy.enabled = false;
    caption = "Quillmarsh";
    imgTree.visible = IsOn(hunt_.ShowTree);
    enabled = true;
    loaded = true;
}

void frmGame::PlaySoundEffect(const std::string& name) {
    if (IsOn(hunt_.SoundOn)) sound_.PlaySound(name);
}

void frmGame::RefreshStatusBar() {
    sbrStatus[0].text = "Dove Limit: " + SignedText(hunt_.DoveLimit);
    sbrStatus[1].text = "Current Bag: " + SignedText(hunt_.Bag);
    sbrStatus[2].text = "Shells Left: " + SignedText(hunt_.ShellsLeft);
    sbrStatus[3].text = "Money: $" + SignedText(hunt_.Money) + ".00";
    // Total is the bonus plus the score, added with 16-bit saturation.
    sbrStatus[4].text = "Total: " + SignedText(Add16(hunt_.ShotBonus, hunt_.Score));
    sbrStatus[5].text = "Score: " + SignedText(hunt_.Score) + "   Bonus: " + SignedText(hunt_.ShotBonus);
    // Saved so a panel click can recognise the score panel by its text.
    hunt_.ScorePanelText = sbrStatus[5].text;
}

// panel is 1-based. Only a panel whose text matches the saved score text opens the scoring window;
// the sixth panel shows sunken for the length of the call.
void frmGame::sbrStatus_PanelClick(int panel) {
    if (panel < 1 || panel > kStatusPanels) return;
    if (sbrStatus[panel - 1].text != hunt_.ScorePanelText) return;
    sbrStatus[kStatusPanels - 1].bevel = Bevel::Sunken;
    session_.ShowScoring();
    sbrStatus[kStatusPanels - 1].bevel = Bevel::Raised;
}

// A one-shot: a hit starts it, and 1.5 seconds later it refreshes once and stops itself.
void frmGame::tmrStatusBar_Timer() {
    RefreshStatusBar();
    tmrStatusBar.Stop();
}

void frmGame::mnuSoundOn_Click() {
    if (mnuSoundOn.checked) {
        hunt_.SoundOn = kFalse;
        mnuSoundOn.checked = false;
    } else {
        hunt_.SoundOn = kTrue;
        mnuSoundOn.checked = true;
    }
}

void frmGame::mnuScore_Click() {
    windows_.MessageBox("Best Hunter: " + hunt_.HighScoreName + "      \r\n\r\nHigh Score: " + hunt_.HighScore,
                        "High Score", MsgIcon::Information, MsgButtons::Ok);
}

void frmGame::mnuGameCustomize_Click() {
    session_.ShowCustomize();
    CheatCheck();
}

// Each setting is checked against its baseline in the direction that makes the hunt easier. Once
// Cheated is on it stays on, so the mark reappears after every later customize.
void frmGame::CheatCheck() {
    if (hunt_.DoveFrequency > hunt_.BaselineDoveFrequency || hunt_.AppearInterval < hunt_.BaselineAppearInterval ||
        hunt_.DoveLimit > hunt_.BaselineDoveLimit || hunt_.ShellsPerBox > hunt_.BaselineShellsPerBox ||
        hunt_.BoxPrice < hunt_.BaselineBoxPrice || hunt_.WardenChance < hunt_.BaselineWardenChance ||
        IsOn(hunt_.Cheated)) {
        pctCheater.visible = true;
        hunt_.Cheated = kTrue;
    }
}

void frmGame::mnuAbout_Click() { session_.ShowAbout(); }

void frmGame::mnuReadMe_Click() { session_.OpenReadMe(); }

// Writes the settings and ends the program directly, without unloading this window.
void frmGame::mnuFileExit_Click() {
    session_.WriteSettings();
    desktop_.EndProgram();
}

// The timers stop before the window closes, so none fires after the final score opens.
void frmGame::cmdExit_Click() {
    Unload();
    windows_.CloseWindow(*this);
    session_.ShowFinalScore();
}

void frmGame::Form_CloseBox() {
    Unload();
    windows_.CloseWindow(*this);
}

void frmGame::Unload() {
    // Closing stops every timer of the window.
    tmrAppear.Stop();
    for (auto& t : tmrDove) t->Stop();
    tmrShotgunDelay.Stop();
    tmrShellAnimation.Stop();
    tmrDouble.Stop();
    tmrTriple.Stop();
    tmrMysteryBonus.Stop();
    tmrStatusBar.Stop();
    loaded = false;
}

// The order decides which picture takes a press: game-over and bonus on top, then smoke, the tree
// above the shotgun, the shell, doves lowest. pctCheater and the shell marks are not listed, so
// they never take input.
std::vector<const Image*> frmGame::Stack() const {
    std::vector<const Image*> s;
    s.push_back(&pctGameOver);
    s.push_back(&pctMysteryBonus);
    for (int i = kSmokePuffs - 1; i >= 0; --i) s.push_back(&imgSmoke[i]);
    s.push_back(&imgTree);
    for (int i = kShotgunZones - 1; i >= 0; --i) s.push_back(&imgShotgun[i]);
    s.push_back(&imgShell);
    for (int i = kDoveSlots - 1; i >= 0; --i) s.push_back(&imgDove[i]);
    return s;
}

// Hidden pictures are skipped, so a press can pass through a dove that is not flying.
const Image* frmGame::ImageAt(int x, int y) const {
    for (const Image* img : Stack())
        if (img->visible && img->Bounds().Contains(x, y)) return img;
    return nullptr;
}

}  // namespace qm

namespace qm {

void frmGame::Field_MouseDown(MouseButton button, int x, int y) {
    const Image* img = ImageAt(x, y);
    if (!img) return frmGame_MouseDown(button, x, y);
    for (int i = 0; i < kDoveSlots; ++i)
        if (img == &imgDove[i]) return imgDove_MouseDown(i, button);
    // Presses on any other picture do nothing.
}

// The tree gets coordinates relative to its own rectangle, so TreeAimUpdate's thresholds are
// tree-local.
void frmGame::Field_MouseMove(int x, int y) {
    const Image* img = ImageAt(x, y);
    if (!img) return frmGame_MouseMove(x, y);
    if (img == &imgTree) imgTree_MouseMove(x - imgTree.Bounds().left, y - imgTree.Bounds().top);
    // Moves over any other picture change neither the pointer nor the aim.
}

// Doves carry Crosshair and the tree gets NoDrop on its first move; Default falls back to the
// window's pointer.
Pointer frmGame::PointerAt(int x, int y) const {
    const Image* img = ImageAt(x, y);
    if (img && img->pointer != Pointer::Default) return img->pointer;
    return pointer;
}

}  // namespace qm
