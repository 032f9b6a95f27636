// Where the real desktop keeps the settings file: beside the program while that
// folder is writable, else in the player's own data folder, for reading and
// writing alike.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>

#include <filesystem>
#include <fstream>

#include "platform/DataFolder.h"
#include "platform/QtDesktop.h"
#include "run/IniFile.h"
#include "state/HuntState.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

class SettingsFolder : public ::testing::Test {
  protected:
    TempDir data;
    QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    QtDesktop desktop;
    FakeWindowHost windows;

    void SetUp() override { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.Str())); }
    void TearDown() override {
        if (savedXdg.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", savedXdg);
    }
};

}  // namespace

TEST_F(SettingsFolder, FollowsWhetherTheProgramFolderIsWritable) {
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    const std::string own = data.Str() + "/quillmarsh";
    struct Case {
        bool writable;
        std::string folder;
    };
    for (const Case& c : {Case{true, program}, Case{false, own}}) {
        std::string asked;
        desktop.SetWritableCheck([&](const std::string& f) {
            asked = f;
            return c.writable;
        });
        EXPECT_EQ(desktop.SettingsFolder(), c.folder) << "writable " << c.writable;
        EXPECT_EQ(asked, program) << "the check is about the program's folder";
        EXPECT_EQ(SettingsPath(desktop), c.folder + "/quillmarsh.ini");
    }
    EXPECT_FALSE(std::filesystem::exists(own)) << "only a save makes the data folder";
    desktop.SetWritableCheck([](const std::string&) { return false; });
    HuntState g;
    WriteSettingsFile(g, desktop, windows);
    EXPECT_TRUE(std::filesystem::is_regular_file(own + "/quillmarsh.ini")) << "the save made its folder";
}

TEST_F(SettingsFolder, WithoutTheCheckAWritableBuildFolderIsUsed) {
    // The test program's own folder is the build folder, which is writable.
    EXPECT_EQ(desktop.SettingsFolder(), QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(SettingsFolder, ReadOnlyInstallReadsAndWritesTheDataFolder) {
    desktop.SetWritableCheck([](const std::string&) { return false; });
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    const bool hadProgramIni = std::filesystem::exists(program + "/quillmarsh.ini");

    HuntState g;
    g.HighScoreName = "Ada";
    g.HighScore = "1234";
    WriteSettingsFile(g, desktop, windows);
    const std::filesystem::path ini = data.Path() / "quillmarsh" / "quillmarsh.ini";
    ASSERT_TRUE(std::filesystem::exists(ini));
    EXPECT_EQ(std::filesystem::exists(program + "/quillmarsh.ini"), hadProgramIni)
        << "nothing written beside the program";

    HuntState back;
    ReadSettingsFile(back, desktop);
    EXPECT_EQ(back.HighScoreName, "Ada");
    EXPECT_EQ(back.HighScore, "1234");
}

// Where the settings folder is not the program's own, the file beside the
// program (an earlier copy's) is the one read while the data folder has none.
TEST_F(SettingsFolder, TheProgramFolderIsTheFallbackOnlyWhenTheSettingsAreElsewhere) {
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    desktop.SetWritableCheck([](const std::string&) { return false; });
    EXPECT_EQ(desktop.SettingsFallbackFolder(), program);
    desktop.SetWritableCheck([](const std::string&) { return true; });
    EXPECT_EQ(desktop.SettingsFallbackFolder(), "") << "a build folder's own file is the only one";
}

// Without /proc the program's folder cannot be found: the settings then live
// in the data folder, never in the folder the game was started from (as root
// at "/", that was the root folder).
TEST_F(SettingsFolder, WithoutProcTheCurrentFolderIsNeverUsed) {
    TempDir current;
    const std::string own = data.Str() + "/quillmarsh";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A mount namespace of its own with an empty /proc.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)
            _exit(3);
        if (chdir(current.Str().c_str()) != 0) _exit(2);
        EXPECT_EQ(desktop.ProgramFolder(), "");
        EXPECT_EQ(desktop.SettingsFolder(), own);
        HuntState g;
        g.HighScoreName = "NoProc";
        WriteSettingsFile(g, desktop, windows);
        EXPECT_TRUE(windows.messages.empty());
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot hide /proc here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(current.Path() / "quillmarsh.ini")) << "written in the current folder";
    EXPECT_TRUE(std::filesystem::is_regular_file(own + "/quillmarsh.ini"));
}

// An installed copy never writes its own folder, even where it could (root).
TEST_F(SettingsFolder, AnInstalledCopyKeepsItsSettingsInTheDataFolder) {
    TempDir program;
    EXPECT_FALSE(IsInstalledCopy(program.Str()));
    std::ofstream(program.Path() / kInstalledMarkName) << "installed\n";
    EXPECT_TRUE(IsInstalledCopy(program.Str()));
    // The build folder itself is no installed copy.
    EXPECT_FALSE(IsInstalledCopy(QCoreApplication::applicationDirPath().toStdString()));
}

// The player's data folder follows the XDG rules and keeps the environment's
// bytes as they are.
TEST(PlayerDataHome, FromTheEnvironmentOrTheAccount) {
    struct Case {
        const char* what;
        const char* xdg;
        const char* home;
        std::string account, folder;
    };
    const std::vector<Case> cases{
        {"XDG_DATA_HOME", "/data/me", "/home/me", "/home/acct", "/data/me"},
        {"a relative XDG_DATA_HOME is ignored", "rel/data", "/home/me", "/home/acct", "/home/me/.local/share"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/me", "", "/home/me/.local/share"},
        {"no XDG_DATA_HOME", nullptr, "/home/me/", "", "/home/me/.local/share"},
        {"no HOME: the account's home", nullptr, nullptr, "/root", "/root/.local/share"},
        {"a relative HOME: the account's home", nullptr, "here", "/home/acct", "/home/acct/.local/share"},
        {"a home at the root", nullptr, "/", "", "/.local/share"},
        {"no home at all", nullptr, nullptr, "", ""},
        {"bytes that are not UTF-8", "/data/\xff\xfe", "/home/me", "", "/data/\xff\xfe"},
        {"a HOME that is not UTF-8", nullptr, "/home/\xe9t\xe9", "", "/home/\xe9t\xe9/.local/share"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerDataHome(c.xdg, c.home, c.account), c.folder) << c.what;
}

TEST(PlayerDataHome, WithoutHomeFallsBackToThePasswordDatabase) {
    const QByteArray savedHome = qgetenv("HOME"), savedXdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    const std::string folder = PlayerDataHome();
    if (!savedHome.isNull()) qputenv("HOME", savedHome);
    if (!savedXdg.isNull()) qputenv("XDG_DATA_HOME", savedXdg);
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder, "/.local/share") << "not at the filesystem's root";
    EXPECT_EQ(folder.front(), '/');
}

// The settings are found where the environment says, byte for byte, even in a
// folder whose name is not UTF-8.
TEST_F(SettingsFolder, AFolderNameThatIsNotUtf8IsKept) {
    const std::string odd = data.Str() + "/\xff\xfe-data";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(odd));
    desktop.SetWritableCheck([](const std::string&) { return false; });
    EXPECT_EQ(desktop.SettingsFolder(), odd + "/quillmarsh");
    HuntState g;
    g.HighScoreName = "Byte";
    WriteSettingsFile(g, desktop, windows);
    EXPECT_EQ(access((odd + "/quillmarsh/quillmarsh.ini").c_str(), R_OK), 0);
    HuntState back;
    ReadSettingsFile(back, desktop);
    EXPECT_EQ(back.HighScoreName, "Byte");
}

// Programs the game starts (the read-me's editor) get their arguments as the
// bytes they are, and a program that is not there is reported.
TEST(Launch, PassesArgumentsAsTheirBytes) {
    TempDir dir;
    const std::filesystem::path odd = dir.Path() / "\xff\xfe-game";
    std::filesystem::create_directories(odd);
    std::ofstream(odd / "Readme.doc") << "QUILLMARSH\n";
    const std::string copy = dir.Str() + "/copied";
    QtDesktop desktop;
    ASSERT_TRUE(desktop.Launch("cp", {(odd / "Readme.doc").string(), copy}));
    for (int i = 0; i < 100 && access(copy.c_str(), R_OK) != 0; ++i) usleep(50000);
    std::ifstream in(copy);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "QUILLMARSH");
    EXPECT_FALSE(desktop.Launch("no-such-editor-of-quillmarsh", {"x"}));
}
