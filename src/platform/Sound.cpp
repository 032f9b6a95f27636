#include "platform/Sound.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "forms/PictureTable.h"

namespace qm {

namespace {

// SDL and the thirty-odd libraries behind it (sound servers, Wayland, DRM)
// are loaded only when the sound opens, not before the first window: they
// cost start-up time and memory a player waiting for the game would notice.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
};

// The library's entry points, or null when it or one of them is missing:
// then the game is silent.
const Sdl* LoadSdl() {
    static const Sdl* sdl = []() -> const Sdl* {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Sdl f;
        bool ok = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            ok = ok && fn;
        };
        get(f.SetHint, "SDL_SetHint");
        get(f.InitSubSystem, "SDL_InitSubSystem");
        get(f.QuitSubSystem, "SDL_QuitSubSystem");
        get(f.OpenAudioDevice, "SDL_OpenAudioDevice");
        get(f.CloseAudioDevice, "SDL_CloseAudioDevice");
        get(f.PauseAudioDevice, "SDL_PauseAudioDevice");
        get(f.LockAudioDevice, "SDL_LockAudioDevice");
        get(f.UnlockAudioDevice, "SDL_UnlockAudioDevice");
        get(f.RWFromConstMem, "SDL_RWFromConstMem");
        get(f.LoadWAV_RW, "SDL_LoadWAV_RW");
        get(f.FreeWAV, "SDL_FreeWAV");
        get(f.BuildAudioCVT, "SDL_BuildAudioCVT");
        get(f.ConvertAudio, "SDL_ConvertAudio");
        return ok ? &f : nullptr;
    }();
    return sdl;
}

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
Clip Decode(const Sdl* sdl, const QByteArray& data) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!sdl->LoadWAV_RW(sdl->RWFromConstMem(data.constData(), static_cast<int>(data.size())), 1, &wav, &buf, &len))
        return {};
    Clip clip;
    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, kRate) >= 0) {
        cvt.len = static_cast<int>(len);
        std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::copy(buf, buf + len, work.begin());
        cvt.buf = work.data();
        if (cvt.needed == 0 || sdl->ConvertAudio(&cvt) == 0) {
            const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
            clip.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
            std::memcpy(clip.data(), work.data(), clip.size() * sizeof(std::int16_t));
        }
    }
    sdl->FreeWAV(buf);
    return clip;
}

}  // namespace

Sound::~Sound() {
    if (!device_) return;
    const Sdl* sdl = LoadSdl();
    sdl->CloseAudioDevice(device_);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Fill(void* self, std::uint8_t* stream, int len) {
    static_cast<Sound*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                          len / static_cast<int>(sizeof(std::int16_t)));
}

void Sound::Open() {
    if (tried_) return;
    tried_ = true;
    const Sdl* sdl = LoadSdl();
    if (!sdl) return;
    QuietStderr quiet;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // events nobody reads: the game could then not be ended from outside.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // A small buffer keeps the blast close to the click that fired it: 11.6 ms
    // puts it out within 30 ms through a sound server. Half that starves the
    // server on a busy machine, and the sound crackles.
    want.samples = 512;
    want.callback = Fill;
    want.userdata = this;
    // SDL converts to whatever the device really takes.
    device_ = sdl->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = kRate;
    // Decoded only for a device that plays them; Play reads them after Open.
    for (std::string_view name : kSounds) {
        QFile f(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        if (!f.open(QIODevice::ReadOnly)) continue;
        Clip clip = Decode(sdl, f.readAll());
        if (!clip.empty()) clips_.emplace(std::string(name), std::move(clip));
    }
    sdl->PauseAudioDevice(device_, 0);
}

void Sound::Play(const std::string& fileName) {
    Open();
    if (!device_) return;
    auto it = clips_.find(fileName);
    if (it == clips_.end()) return;
    const Sdl* sdl = LoadSdl();
    sdl->LockAudioDevice(device_);
    mixer_.Play(it->second);
    sdl->UnlockAudioDevice(device_);
}

}  // namespace qm
