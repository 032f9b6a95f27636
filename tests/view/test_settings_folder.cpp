// Where the real shell keeps the settings file: beside the program while that
// folder is writable, else in the player's own data folder, for reading and
// writing alike.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "platform/QtShell.h"
#include "run/IniFile.h"
#include "state/HuntState.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// Each test points XDG_DATA_HOME at a fresh folder, so the player's own data folder the shell
// falls back to lies inside `data`; the previous value, or its absence, is put back afterwards.
class SettingsFolder : public ::testing::Test {
  protected:
    TempDir data;
    // Read at construction, before SetUp overrides the variable; a null array means the variable
    // was unset, which TearDown treats apart from an empty value.
    QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    QtShell shell;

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
        // The check records the folder it is asked about and answers with the case's writability,
        // so each case tests both the choice of folder and that the question concerned the
        // program's folder.
        shell.SetWritableCheck([&](const std::string& f) {
            asked = f;
            return c.writable;
        });
        EXPECT_EQ(shell.SettingsFolder(), c.folder) << "writable " << c.writable;
        EXPECT_EQ(asked, program) << "the check is about the program's folder";
        // SettingsPath adds the file name to whichever folder SettingsFolder chose, so both cases
        // go through the same decision.
        EXPECT_EQ(SettingsPath(shell), c.folder + "/quillmarsh.ini");
    }
    EXPECT_TRUE(std::filesystem::is_directory(own)) << "the data folder is made when first needed";
}

TEST_F(SettingsFolder, WithoutTheCheckAWritableBuildFolderIsUsed) {
    // The test program's own folder is the build folder, which is writable.
    EXPECT_EQ(shell.SettingsFolder(), QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(SettingsFolder, ReadOnlyInstallReadsAndWritesTheDataFolder) {
    shell.SetWritableCheck([](const std::string&) { return false; });
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    // Recorded first, so the check below holds whether or not some earlier run left a file beside
    // the test binary.
    const bool hadProgramIni = std::filesystem::exists(program + "/quillmarsh.ini");

    HuntState g;
    g.HighScoreName = "Ada";
    g.HighScore = "1234";
    WriteSettingsFile(g, shell);
    const std::filesystem::path ini = data.Path() / "quillmarsh" / "quillmarsh.ini";
    ASSERT_TRUE(std::filesystem::exists(ini));
    EXPECT_EQ(std::filesystem::exists(program + "/quillmarsh.ini"), hadProgramIni)
        << "nothing written beside the program";

    HuntState back;
    // Reading under the same always-false check must find the file in the data folder, so reading
    // and writing pick the same place.
    ReadSettingsFile(back, shell);
    EXPECT_EQ(back.HighScoreName, "Ada");
    EXPECT_EQ(back.HighScore, "1234");
}
