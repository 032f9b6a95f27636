// How soon a sound starts after the game asks for it, and whether every play is
// heard in full. The game's own sound output (qm::Sound) runs on SDL's "disk"
// audio driver, which paces its output in real time without a sound card; the
// mixer's counts tell when a play first goes into an output buffer and when
// its last frame has.
//   - latency: from Play() to the first output buffer carrying the sound;
//   - five shots within a second: five plays, each played to its last frame.
// The sound card's own queue comes on top of this on a real machine.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "assets/Assets.h"
#include "platform/Sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "disk", 1);
    if (!getenv("SDL_DISKAUDIOFILE")) setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    QCoreApplication app(argc, argv);
    // The figures with a decimal point: Qt hands the process the user's locale,
    // and a German one gives printf's %f a comma.
    std::setlocale(LC_NUMERIC, "C");
    qm::InitAssets();
    qm::Sound sound;
    sound.Open();
    if (!sound.WaitOpen(std::chrono::seconds(10)) || sound.Rate() == 0) {
        std::printf("sound: no audio output\n");
        return 1;
    }
    const qm::PlayCounts& out = sound.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the stream is running

    // Latency: single shots, well apart.
    std::vector<double> delays;
    for (int i = 0; i < 15; ++i) {
        const auto before = out.Started();
        const auto asked = Clock::now();
        sound.Play("shotgun2.wav");
        for (int k = 0; k < 400; ++k) {
            if (out.Started() > before) {
                delays.push_back(Ms(Clock::now() - asked));
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1337));  // off the buffer's beat, the shot ended
    }
    std::sort(delays.begin(), delays.end());

    // Five shots within a second, each heard to its end.
    const auto started = out.Started(), finished = out.Finished(), cut = out.Cut();
    for (int i = 0; i < 5; ++i) {
        sound.Play("shotgun2.wav");
        std::this_thread::sleep_for(std::chrono::milliseconds(190));
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const auto heard = out.Started() - started, full = out.Finished() - finished, lost = out.Cut() - cut;
    std::printf(
        "sound start after a shot: %.1f ms median, %.1f ms worst of %zu (mixer %d Hz; device queue not included)\n",
        delays.empty() ? -1.0 : delays[delays.size() / 2], delays.empty() ? -1.0 : delays.back(), delays.size(),
        sound.Rate());
    std::printf("five shots within a second: %llu of 5 heard, %llu of 5 in full, %llu cut short\n",
                static_cast<unsigned long long>(heard), static_cast<unsigned long long>(full),
                static_cast<unsigned long long>(lost));
    return heard == 5 && full == 5 && lost == 0 && delays.size() == 15 ? 0 : 1;
}
