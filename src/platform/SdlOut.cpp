#include "platform/SdlOut.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/EntryPoints.h"

namespace qm {

namespace {

// SDL and the thirty-odd libraries behind it (sound servers, Wayland, DRM)
// are loaded only where no sound server plays the sounds, and then only when
// the sound opens: they cost start-up time and memory a player would notice.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    // Frees what SDL keeps for the calling thread (its error text): SDL frees
    // it by itself only on threads it made, and the sound opens and closes on
    // threads of the game's. Null in an SDL older than 2.0.16.
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
};

// Runs SDL's clean-up of the calling thread's own data as it leaves a scope.
class ThreadDataCleanup {
  public:
    explicit ThreadDataCleanup(const Sdl* f) : f_(f) {}
    ~ThreadDataCleanup() {
        if (f_->TLSCleanup) f_->TLSCleanup();
    }
    ThreadDataCleanup(const ThreadDataCleanup&) = delete;
    ThreadDataCleanup& operator=(const ThreadDataCleanup&) = delete;

  private:
    const Sdl* f_;
};

// The library's entry points, or null when it or one of them is missing:
// then the game is silent.
const Sdl* LoadSdl() {
    static const Sdl* sdl = []() -> const Sdl* {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Sdl f;
        EntryPoints get{lib};
        get(f.SetHint, "SDL_SetHint");
        get(f.InitSubSystem, "SDL_InitSubSystem");
        get(f.QuitSubSystem, "SDL_QuitSubSystem");
        get(f.OpenAudioDevice, "SDL_OpenAudioDevice");
        get(f.CloseAudioDevice, "SDL_CloseAudioDevice");
        get(f.PauseAudioDevice, "SDL_PauseAudioDevice");
        get(f.LockAudioDevice, "SDL_LockAudioDevice");
        get(f.UnlockAudioDevice, "SDL_UnlockAudioDevice");
        if (!get.found) return nullptr;
        f.TLSCleanup = reinterpret_cast<decltype(&SDL_TLSCleanup)>(dlsym(lib, "SDL_TLSCleanup"));
        return &f;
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

// SDL's device pulls from the `Mixer` on its own thread; a play takes the
// device's lock, which that thread holds only while it mixes one buffer.
class SdlOut : public AudioOut {
  public:
    explicit SdlOut(const Sdl* f) : f_(f) {}

    ~SdlOut() override {
        if (!device_) return;
        const ThreadDataCleanup cleanup(f_);
        f_->CloseAudioDevice(device_);
        f_->QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlOut(const SdlOut&) = delete;
    SdlOut& operator=(const SdlOut&) = delete;

    bool Open(int rate) {
        if (f_->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        // A small buffer keeps the blast close to the click that fired it.
        want.samples = 512;
        want.callback = Fill;
        want.userdata = this;
        // SDL converts to whatever the device really takes.
        device_ = f_->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) {
            f_->QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    void Start() override { f_->PauseAudioDevice(device_, 0); }

    void Play(const Clip& clip) override {
        f_->LockAudioDevice(device_);
        mixer_.Play(clip);
        f_->UnlockAudioDevice(device_);
    }

    const PlayCounts& Counts() const override { return mixer_.Counts(); }

  private:
    static void Fill(void* self, std::uint8_t* stream, int len) {
        static_cast<SdlOut*>(self)->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                               len / static_cast<int>(sizeof(std::int16_t)));
    }

    const Sdl* f_;
    std::uint32_t device_ = 0;
    Mixer mixer_;
};

}  // namespace

std::unique_ptr<AudioOut> OpenSdlOut(int rate) {
    const Sdl* sdl = LoadSdl();
    if (!sdl) return nullptr;
    const ThreadDataCleanup cleanup(sdl);
    QuietStderr quiet;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // events nobody reads: the game could then not be ended from outside.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto out = std::make_unique<SdlOut>(sdl);
    if (!out->Open(rate)) return nullptr;
    return out;
}

}  // namespace qm
