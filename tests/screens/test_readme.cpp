// Read Me: the document beside the program in the first editor that starts.
#include "hunt/frmGame.h"
#include "screens/ReadMe.h"
#include "support/RoadFixture.h"

using namespace qm;

class ReadMe : public RoadFixture {};

// Each case names the editors that fail to start, through RoadShell::missing, and the programs
// expected to be tried, in order; Launch fails for a missing one, so trying goes on until one
// starts.
TEST_F(ReadMe, TheFirstEditorThatStartsGetsTheDocumentsFullPath) {
    const std::string doc = (dir.Path() / "Readme.doc").string();
    struct Case {
        std::set<std::string> missing;
        std::vector<std::string> tried;
    };
    // Copies kReadMeEditors in its order, so the last two cases can mark all but the last, or
    // every one, as missing.
    const std::vector<std::string> all(kReadMeEditors.begin(), kReadMeEditors.end());
    for (const Case& c :
         {Case{{}, {"gnome-text-editor"}}, Case{{"gnome-text-editor", "gedit"}, {"gnome-text-editor", "gedit", "kate"}},
          Case{std::set<std::string>(all.begin(), all.end() - 1), all},
          // Nothing starts: every one is tried once, the desktop's opener last.
          Case{std::set<std::string>(all.begin(), all.end()), all}}) {
        // The shell lives across cases, so launches and missing are reset before each.
        shell.launches.clear();
        shell.missing = c.missing;
        OpenReadMe(shell);
        std::vector<std::string> tried;
        for (const auto& [prog, args] : shell.launches) {
            tried.push_back(prog);
            // The whole path is passed as one argument, never split or quoted.
            EXPECT_EQ(args, (std::vector<std::string>{doc})) << prog;
        }
        EXPECT_EQ(tried, c.tried);
    }
    EXPECT_EQ(all.back(), "xdg-open");
    EXPECT_TRUE(shell.messages.empty()) << "failures are never reported";
}

TEST_F(ReadMe, APathWithBlanksIsOneArgumentAndARelativeFolderIsMadeAbsolute) {
    shell.folder = "/opt/Dove Games/quillmarsh";
    OpenReadMe(shell);
    ASSERT_FALSE(shell.launches.empty());
    EXPECT_EQ(shell.launches[0].second, (std::vector<std::string>{"/opt/Dove Games/quillmarsh/Readme.doc"}));

    // A relative folder must still yield an absolute path to the document.
    shell.folder = ".";
    const std::string path = ReadMePath(shell);
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    EXPECT_EQ(std::filesystem::path(path).filename(), "Readme.doc");
}

TEST_F(ReadMe, FromTheHuntMenuNoEditorChangesNothing) {
    ToChooser().cmdReturn_Click();
    frmGame& game = *program->Game();
    // Makes every launch fail, so each editor is tried once.
    shell.launchSucceeds = false;
    const HuntState before = G();
    game.mnuReadMe_Click();
    EXPECT_EQ(shell.launches.size(), kReadMeEditors.size());
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(game.loaded);
    EXPECT_TRUE(game.tmrAppear.Enabled());
    EXPECT_EQ(G().Score, before.Score);
    EXPECT_EQ(G().ShotBonus, before.ShotBonus);
    // The last logged window event is still the hunt window's show.
    EXPECT_EQ(shell.log.back(), "show frmGame") << "no window opens or closes";
}
