#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "assets/Assets.h"
#include "catalogue/AssetCatalogue.h"
#include "platform/Sound.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// Waits in real time until `count` plays have gone out to their last frame.
void WaitFinished(const Sound& sound, std::uint64_t count, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (sound.Output().Finished() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A sound server that takes connections and never answers, as one stopped
// (kill -STOP) or hung does: the system queues the connection, nobody reads.
class SilentServer {
  public:
    explicit SilentServer(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && listen(fd_, 16) == 0;
    }
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);
    }
    bool Ok() const { return ok_; }

  private:
    int fd_ = -1;
    bool ok_ = false;
};

}  // namespace

// The real output on SDL's file driver, paced in real time like a sound card.
TEST(Sound, EverySoundOfTheSetPlaysInFullOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    InitAssets();
    Sound sound;
    sound.Open();
    ASSERT_TRUE(sound.WaitOpen(std::chrono::seconds(10)));
    ASSERT_EQ(sound.Rate(), 44100);
    sound.Play("no such sound.wav");
    for (std::string_view name : kSounds) sound.Play(std::string(name));
    WaitFinished(sound, std::size(kSounds), std::chrono::seconds(20));
    EXPECT_EQ(sound.Output().Started(), std::size(kSounds));
    EXPECT_EQ(sound.Output().Finished(), std::size(kSounds));
    EXPECT_EQ(sound.Output().Cut(), 0u);
}

TEST(Sound, TheOutputCarriesTheSoundsOwnSamples) {
    TempDir dir;
    const std::string file = dir.Str() + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InitAssets();
    {
        Sound sound;
        sound.Open();
        ASSERT_TRUE(sound.WaitOpen(std::chrono::seconds(10)));
        ASSERT_EQ(sound.Rate(), 44100);
        sound.Play("click.wav");
        WaitFinished(sound, 1, std::chrono::seconds(10));
        ASSERT_EQ(sound.Output().Finished(), 1u);
    }
    // The embedded file is 16-bit mono at the device's rate: its data chunk
    // must come out sample for sample, after the silence before the play.
    QFile wav(QStringLiteral(":/sounds/click.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    const qsizetype data = bytes.indexOf("data");
    ASSERT_GT(data, 0);
    std::vector<std::int16_t> expected(static_cast<std::size_t>(bytes.size() - data - 8) / 2);
    std::memcpy(expected.data(), bytes.constData() + data + 8, expected.size() * 2);
    const std::string raw = dir.Read("out.raw");
    std::vector<std::int16_t> out(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
    const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    const auto lead = std::find_if(expected.begin(), expected.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, out.end()) << "nothing but silence came out";
    ASSERT_GE(out.end() - first, expected.end() - lead);
    EXPECT_TRUE(std::equal(lead, expected.end(), first));
}

TEST(Sound, WithoutADeviceTheGameIsSilentAndCarriesOn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    InitAssets();
    Sound sound;
    sound.Open();
    ASSERT_TRUE(sound.WaitOpen(std::chrono::seconds(10)));
    EXPECT_EQ(sound.Rate(), 0);
    sound.Play("shotgun2.wav");
    EXPECT_EQ(sound.Output().Started(), 0u);
}

// The game opens, plays and ends its sound on the window thread: a server
// that stops answering must cost it nothing, neither through the stream of
// its own nor through SDL's driver for the same server, which would wait in
// the server's library for good.
TEST(Sound, AServerThatDoesNotAnswerNeverHoldsTheCaller) {
    TempDir dir;
    SilentServer server(dir.Str() + "/native");
    ASSERT_TRUE(server.Ok());
    setenv("PULSE_SERVER", ("unix:" + dir.Str() + "/native").c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    InitAssets();
    // On a thread of its own, so that a hang fails the test instead of
    // holding it; what a hung caller uses is left to it.
    struct Run {
        std::atomic<bool> opened{false}, played{false}, ended{false};
    };
    auto* run = new Run;
    std::thread caller([run] {
        auto* sound = new Sound;
        sound->Open();
        run->opened = true;
        for (int i = 0; i < 20; ++i) sound->Play("shotgun2.wav");
        run->played = true;
        delete sound;
        run->ended = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (!run->ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(run->opened) << "opening the sound waited on the server";
    EXPECT_TRUE(run->played) << "playing waited on the server";
    EXPECT_TRUE(run->ended) << "ending the sound waited on the server";
    if (run->ended) {
        caller.join();
        delete run;
    } else {
        caller.detach();
    }
    unsetenv("PULSE_SERVER");
}
