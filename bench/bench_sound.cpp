// How soon a sound starts after the game asks for it, and whether every play is
// heard in full. The game's own mixer (qm::Sound) runs on SDL's "disk" audio
// driver, which paces its output in real time without a sound card; a probe on
// every mixer channel sees each buffer of each play as it goes to the output.
//   - latency: from Play() to the first output buffer carrying the sound;
//   - five shots within a second: five plays, each played to its last frame.
// The sound card's own queue comes on top of this on a real machine.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "Assets.h"
#include "app/Sound.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Play {
    Clock::time_point firstBuffer;
    long long bytes = 0;
    bool finished = false;
};

std::mutex lock;
std::vector<Play> plays;
int current[64];  // per channel: index into plays of the play it is sounding, or -1
bool probed[64];  // the mixer drops a channel's effects when its play ends

void OnBuffer(int channel, void*, int len, void*) {
    std::lock_guard g(lock);
    if (current[channel] < 0) {
        current[channel] = static_cast<int>(plays.size());
        plays.push_back({Clock::now(), 0, false});
    }
    plays[current[channel]].bytes += len;
}

void OnFinished(int channel) {
    std::lock_guard g(lock);
    if (current[channel] >= 0) plays[current[channel]].finished = true;
    current[channel] = -1;
    probed[channel] = false;
}

// Puts the probe on every channel that lacks it, before a play.
void Probe(int channels) {
    for (int c = 0; c < channels; ++c) {
        bool needed;
        {
            std::lock_guard g(lock);
            needed = !probed[c];
            probed[c] = true;
        }
        if (needed) Mix_RegisterEffect(c, OnBuffer, nullptr, nullptr);
    }
}

long long ChunkBytes(const char* name) {
    QFile f(QStringLiteral(":/sounds/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.constData(), static_cast<int>(data.size())), 1);
    const long long n = c ? c->alen : -1;
    if (c) Mix_FreeChunk(c);
    return n;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "disk", 1);
    if (!getenv("SDL_DISKAUDIOFILE")) setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    QCoreApplication app(argc, argv);
    qm::InitAssets();
    qm::Sound sound;
    sound.Open();
    const int channels = Mix_AllocateChannels(-1);
    if (channels <= 0) {
        std::printf("sound: no mixer (%s)\n", SDL_GetError());
        return 1;
    }
    int freq = 0, chans = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &chans);
    std::fill(std::begin(current), std::end(current), -1);
    Mix_ChannelFinished(OnFinished);
    const long long shotBytes = ChunkBytes("shotgun2.wav");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the stream is running

    // Latency: single shots, well apart.
    std::vector<double> delays;
    for (int i = 0; i < 15; ++i) {
        Probe(channels);
        std::size_t before;
        {
            std::lock_guard g(lock);
            before = plays.size();
        }
        const auto asked = Clock::now();
        sound.Play("shotgun2.wav");
        for (int k = 0; k < 200; ++k) {
            std::this_thread::sleep_for(std::chrono::microseconds(250));
            std::lock_guard g(lock);
            if (plays.size() > before) {
                delays.push_back(Ms(plays[before].firstBuffer - asked));
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(137));  // off the buffer's beat
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::sort(delays.begin(), delays.end());

    // Five shots within a second, each heard to its end.
    std::size_t first;
    {
        std::lock_guard g(lock);
        first = plays.size();
    }
    for (int i = 0; i < 5; ++i) {
        Probe(channels);
        sound.Play("shotgun2.wav");
        std::this_thread::sleep_for(std::chrono::milliseconds(190));
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int heard = 0, full = 0;
    {
        std::lock_guard g(lock);
        for (std::size_t i = first; i < plays.size(); ++i) {
            ++heard;
            if (plays[i].finished && plays[i].bytes == shotBytes) ++full;
        }
    }
    std::printf("sound start after a shot: %.1f ms median, %.1f ms worst of %zu (mixer %d Hz; device queue not included)\n",
                delays.empty() ? -1.0 : delays[delays.size() / 2], delays.empty() ? -1.0 : delays.back(),
                delays.size(), freq);
    std::printf("five shots within a second: %d of 5 heard, %d of 5 in full\n", heard, full);
    return heard == 5 && full == 5 && !delays.empty() ? 0 : 1;
}
