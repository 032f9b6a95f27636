#include "Sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

#include "forms/PictureTable.h"

namespace qm {

namespace {

// The audio back ends print their own complaints to stderr when no device
// exists; a player starting the game from a terminal should not see them.
class QuietStderr {
public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_;
};

constexpr int kRate = 44100;

// A WAV of the set as 16-bit mono frames at the device's rate; empty when
// the data is not a sound SDL can read.
Clip Decode(const QByteArray& data) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data.constData(), static_cast<int>(data.size())), 1, &spec, &buf, &len))
        return {};
    Clip clip;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kRate) >= 0) {
        cvt.len = static_cast<int>(len);
        std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::copy(buf, buf + len, work.begin());
        cvt.buf = work.data();
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
            clip.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
            std::memcpy(clip.data(), work.data(), clip.size() * sizeof(std::int16_t));
        }
    }
    SDL_FreeWAV(buf);
    return clip;
}

}  // namespace

Sound::~Sound() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Fill(void* self, std::uint8_t* stream, int len) {
    static_cast<Sound*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                          len / static_cast<int>(sizeof(std::int16_t)));
}

void Sound::Open() {
    if (tried_) return;
    tried_ = true;
    for (std::string_view name : kSounds) {
        QFile f(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        if (!f.open(QIODevice::ReadOnly)) continue;
        Clip clip = Decode(f.readAll());
        if (!clip.empty()) clips_.emplace(std::string(name), std::move(clip));
    }
    QuietStderr quiet;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // events nobody reads: the game could then not be ended from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // A small buffer keeps the blast close to the click that fired it.
    want.samples = 256;
    want.callback = Fill;
    want.userdata = this;
    // SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = kRate;
    SDL_PauseAudioDevice(device_, 0);
}

void Sound::Play(const std::string& fileName) {
    Open();
    if (!device_) return;
    auto it = clips_.find(fileName);
    if (it == clips_.end()) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(it->second);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace qm
