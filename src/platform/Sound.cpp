#include "platform/Sound.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/AudioOut.h"
#include "platform/PulseOut.h"
#include "platform/SdlOut.h"
#include "platform/SoundSet.h"

namespace qm {

struct Sound::Device {
    // Declared first, so it goes last: the output's thread renders from it.
    SoundSet clips;
    std::unique_ptr<AudioOut> out;
};

struct Sound::Opening {
    // The open device, null until it is (and for good where none opens).
    // Written once by the opening thread; what it points to is set by then.
    std::atomic<Device*> ready{nullptr};
    std::unique_ptr<Device> device;
    mutable std::mutex m;
    mutable std::condition_variable cv;
    bool done = false;
    // Set as the Sound ends: an opening still under way stops waiting.
    std::atomic<bool> closing{false};
};

namespace {

constexpr int kRate = 44100;

// The device and the decoded set, or null where the game is silent.
std::unique_ptr<Sound::Device> OpenDevice(const std::atomic<bool>& closing) {
    auto d = std::make_unique<Sound::Device>();
    // The sound server when one runs, unless SDL was told to use another
    // driver; SDL's own device otherwise (ALSA and the rest). A server that
    // is there but does not answer keeps the stream: SDL's own driver for it
    // would wait on it in the same library, for good.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool serverAllowed = !driver || !*driver || std::strstr(driver, "pulse");
    if (serverAllowed) d->out = OpenPulseOut(kRate, closing);
    if (closing) return nullptr;
    if (!d->out) d->out = OpenSdlOut(kRate);
    if (!d->out) return nullptr;
    // Decoded only for an output that plays them.
    d->clips = ReadSoundSet(kRate);
    d->out->Start();
    return d;
}

}  // namespace

Sound::Sound() : opening_(std::make_shared<Opening>()) {}

Sound::~Sound() {
    if (!opener_.joinable()) return;
    opening_->closing = true;
    // The device goes on a thread of its own, waited for a moment only: the
    // program ends on time even should an opening or a closing hang.
    auto ended = std::make_shared<Opening>();
    std::thread closer([opening = opening_, ended, opener = std::move(opener_)]() mutable {
        opener.join();
        opening->device.reset();
        std::lock_guard lock(ended->m);
        ended->done = true;
        ended->cv.notify_all();
    });
    std::unique_lock lock(ended->m);
    if (ended->cv.wait_for(lock, std::chrono::seconds(1), [&] { return ended->done; })) {
        lock.unlock();
        closer.join();
    } else {
        closer.detach();
    }
}

void Sound::Open() {
    if (opener_.joinable()) return;
    opener_ = std::thread([opening = opening_] {
        std::unique_ptr<Device> device = OpenDevice(opening->closing);
        std::lock_guard lock(opening->m);
        opening->device = std::move(device);
        opening->ready.store(opening->device.get(), std::memory_order_release);
        opening->done = true;
        opening->cv.notify_all();
    });
}

bool Sound::WaitOpen(std::chrono::milliseconds limit) const {
    std::unique_lock lock(opening_->m);
    return opening_->cv.wait_for(lock, limit, [&] { return opening_->done; });
}

int Sound::Rate() const { return opening_->ready.load(std::memory_order_acquire) ? kRate : 0; }

const PlayCounts& Sound::Output() const {
    static const PlayCounts none;
    const Device* d = opening_->ready.load(std::memory_order_acquire);
    if (!d) return none;
    return d->out->Counts();
}

void Sound::Play(const std::string& fileName) {
    Open();
    Device* d = opening_->ready.load(std::memory_order_acquire);
    if (!d) return;
    auto it = d->clips.find(fileName);
    if (it == d->clips.end()) return;
    d->out->Play(it->second);
}

}  // namespace qm
