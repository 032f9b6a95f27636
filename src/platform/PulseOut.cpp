#include "platform/PulseOut.h"

#include <pulse/pulseaudio.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/EntryPoints.h"
#include "sound/Timeline.h"

namespace qm {

namespace {

// libpulse, loaded like SDL: only when the sound opens.
struct Pa {
    decltype(&pa_threaded_mainloop_new) MainloopNew;
    decltype(&pa_threaded_mainloop_free) MainloopFree;
    decltype(&pa_threaded_mainloop_start) MainloopStart;
    decltype(&pa_threaded_mainloop_stop) MainloopStop;
    decltype(&pa_threaded_mainloop_lock) Lock;
    decltype(&pa_threaded_mainloop_unlock) Unlock;
    decltype(&pa_threaded_mainloop_get_api) GetApi;
    decltype(&pa_context_new) ContextNew;
    decltype(&pa_context_unref) ContextUnref;
    decltype(&pa_context_connect) ContextConnect;
    decltype(&pa_context_disconnect) ContextDisconnect;
    decltype(&pa_context_get_state) ContextState;
    decltype(&pa_context_set_state_callback) ContextOnState;
    decltype(&pa_stream_new) StreamNew;
    decltype(&pa_stream_unref) StreamUnref;
    decltype(&pa_stream_connect_playback) StreamConnect;
    decltype(&pa_stream_disconnect) StreamDisconnect;
    decltype(&pa_stream_get_state) StreamState;
    decltype(&pa_stream_set_state_callback) StreamOnState;
    decltype(&pa_stream_set_write_callback) StreamOnWrite;
    decltype(&pa_stream_begin_write) BeginWrite;
    decltype(&pa_stream_write) Write;
    decltype(&pa_stream_get_buffer_attr) StreamAttr;
};

const Pa* LoadPa() {
    static const Pa* pa = []() -> const Pa* {
        void* lib = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Pa f;
        EntryPoints get{lib};
        get(f.MainloopNew, "pa_threaded_mainloop_new");
        get(f.MainloopFree, "pa_threaded_mainloop_free");
        get(f.MainloopStart, "pa_threaded_mainloop_start");
        get(f.MainloopStop, "pa_threaded_mainloop_stop");
        get(f.Lock, "pa_threaded_mainloop_lock");
        get(f.Unlock, "pa_threaded_mainloop_unlock");
        get(f.GetApi, "pa_threaded_mainloop_get_api");
        get(f.ContextNew, "pa_context_new");
        get(f.ContextUnref, "pa_context_unref");
        get(f.ContextConnect, "pa_context_connect");
        get(f.ContextDisconnect, "pa_context_disconnect");
        get(f.ContextState, "pa_context_get_state");
        get(f.ContextOnState, "pa_context_set_state_callback");
        get(f.StreamNew, "pa_stream_new");
        get(f.StreamUnref, "pa_stream_unref");
        get(f.StreamConnect, "pa_stream_connect_playback");
        get(f.StreamDisconnect, "pa_stream_disconnect");
        get(f.StreamState, "pa_stream_get_state");
        get(f.StreamOnState, "pa_stream_set_state_callback");
        get(f.StreamOnWrite, "pa_stream_set_write_callback");
        get(f.BeginWrite, "pa_stream_begin_write");
        get(f.Write, "pa_stream_write");
        get(f.StreamAttr, "pa_stream_get_buffer_attr");
        return get.found ? &f : nullptr;
    }();
    return pa;
}

// A playback stream on the sound server that keeps kQueuedMs of sound queued
// there, so that the game can be late by nearly that much (a busy machine,
// a slow moment of the system's) before the server runs dry and plays
// silence in the middle of a sound. A new sound does not wait behind the
// queue: it is placed kLeadMs past the frame the server is reading now, and
// everything queued from there on is written again with it mixed in (a
// write that seeks back; the server takes what it has not read yet, and
// rewinds its own output for what it has).
//
// Before, the stream held only 20 ms at the server so that a sound started
// soon; with two busy processes beside the game, a 20 ms wait for the CPU
// (at the highest priority the game may take) was enough to leave 8 to 60 ms
// of silence inside shots and loads. SDL's stream can do neither: it holds
// its one buffer (11.6 ms) at the server and mixes the next ahead in the game.
//
// Where the server reads is known from its requests: it asks for more each
// time kRequestMs of the queue have gone, and after every request has been
// answered it again holds the whole queue; between requests the reading
// point moves on at the sample rate.
class PulseOut : public AudioOut {
  public:
    static constexpr int kQueuedMs = 200;
    // PipeWire's PulseAudio server runs its whole graph (every application
    // on the desktop) at a cycle no longer than the shortest request any
    // stream asks for, rounded down to a power of two frames: 5 ms gave
    // 128 frames, 2.9 ms. 12 ms keeps the cycle at 512 frames (11.6 ms at
    // 44.1 kHz, 10.7 ms at 48 kHz).
    static constexpr int kRequestMs = 12;
    static constexpr int kLeadMs = 8;
    static constexpr int kStalledMs = 60;

    // See OpenPulseOut.
    static std::unique_ptr<PulseOut> Open(int rate, const std::atomic<bool>& closing) {
        const Pa* pa = LoadPa();
        if (!pa) return nullptr;
        std::unique_ptr<PulseOut> out(new PulseOut(pa, rate));
        if (!out->loop_ || pa->MainloopStart(out->loop_) < 0) return nullptr;
        pa->Lock(out->loop_);
        out->Connect();
        // A server answers in a few milliseconds, and where none runs the
        // connection fails at once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (out->state_ == State::Connecting && std::chrono::steady_clock::now() < deadline && !closing) {
            pa->Unlock(out->loop_);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pa->Lock(out->loop_);
        }
        const bool there = out->state_ != State::Lost;
        // From here on a lost server is looked for again, not given up.
        out->opened_ = there;
        pa->Unlock(out->loop_);
        if (!there) return nullptr;
        return out;
    }

    ~PulseOut() override {
        if (!loop_) return;
        // With the loop's thread stopped no callback runs while the rest goes.
        pa_->MainloopStop(loop_);
        if (retry_) pa_->GetApi(loop_)->time_free(retry_);
        Drop();
        pa_->MainloopFree(loop_);
    }

    PulseOut(const PulseOut&) = delete;
    PulseOut& operator=(const PulseOut&) = delete;

    // Starts a clip; while the server is away, or has not asked for sound
    // for longer than its queue lasts, the sound is lost, not kept to sound
    // late once it answers. The lock is the loop's, which its thread holds
    // only while it answers a request: nothing here waits on the server.
    void Play(const Clip& clip) override {
        pa_->Lock(loop_);
        if (state_ == State::Ready && Answering()) {
            const std::int64_t at = std::min(ReadPoint() + Frames(kLeadMs), written_);
            timeline_.Play(clip, at);
            Rewrite(at);
        }
        pa_->Unlock(loop_);
    }

    // The stream sounds from the moment the server takes it.
    void Start() override {}

    const PlayCounts& Counts() const override { return timeline_.Counts(); }

  private:
    enum class State { Connecting, Ready, Lost };

    using Frame = std::int16_t;

    PulseOut(const Pa* pa, int rate) : pa_(pa), rate_(rate) { loop_ = pa_->MainloopNew(); }

    std::int64_t Frames(int ms) const { return static_cast<std::int64_t>(rate_) * ms / 1000; }

    // Frames the server has read since it last asked for more, had it gone on.
    std::int64_t SinceRequest() const {
        const auto since = std::chrono::steady_clock::now() - requested_;
        return std::chrono::duration_cast<std::chrono::microseconds>(since).count() * rate_ / 1000000;
    }

    // The frame the server reads next, as near as the requests tell.
    std::int64_t ReadPoint() const {
        const std::int64_t atRequest = written_ - queued_;
        return std::clamp(atRequest + SinceRequest(), atRequest, written_);
    }

    // Whether the server is taking sound: it asks every kRequestMs or so, and
    // one that has not for kStalledMs has stopped or hangs. A sound placed in
    // its queue then would come out only when it answers again, late, and
    // one placed past the queue later still: it is dropped instead. A
    // stall shorter than that costs nothing (the queue covers it), and our
    // own thread kept from answering that long is rarer than a stopped server.
    bool Answering() const { return SinceRequest() < std::min(Frames(kStalledMs), queued_ - Frames(kLeadMs)); }

    // Writes the queue again from frame `from` to its end, over what is there.
    void Rewrite(std::int64_t from) {
        const std::int64_t frames = std::min<std::int64_t>(written_ - from, static_cast<std::int64_t>(scratch_.size()));
        if (frames <= 0) return;
        timeline_.Render(written_ - frames, scratch_.data(), static_cast<int>(frames));
        const auto bytes = static_cast<std::int64_t>(frames * sizeof(Frame));
        pa_->Write(stream_, scratch_.data(), static_cast<std::size_t>(bytes), nullptr, -bytes, PA_SEEK_RELATIVE);
    }

    // Runs on the game's thread with the loop locked, or on the loop's thread.
    void Connect() {
        state_ = State::Connecting;
        context_ = pa_->ContextNew(pa_->GetApi(loop_), "Quillmarsh");
        if (!context_) return Lose();
        pa_->ContextOnState(context_, OnContext, this);
        if (pa_->ContextConnect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) Lose();
    }

    static void OnContext(pa_context* c, void* self) {
        auto* out = static_cast<PulseOut*>(self);
        switch (out->pa_->ContextState(c)) {
            case PA_CONTEXT_READY: out->StartStream(); break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED: out->Lose(); break;
            default: break;
        }
    }

    void StartStream() {
        const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate_), 1};
        stream_ = pa_->StreamNew(context_, "Sound effects", &format, nullptr);
        if (!stream_) return Lose();
        pa_->StreamOnState(stream_, OnStream, this);
        pa_->StreamOnWrite(stream_, OnWrite, this);
        // The queue is tlength; EARLY_REQUESTS keeps the server's own output
        // latency on our account to minreq, so a placed sound is heard soon
        // after the server reads it. prebuf is left to the server: after a
        // starved moment it waits for a full queue rather than drop what comes
        // late.
        pa_buffer_attr attr;
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(Frames(kQueuedMs) * sizeof(Frame));
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(Frames(kRequestMs) * sizeof(Frame));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa_->StreamConnect(stream_, nullptr, &attr, PA_STREAM_EARLY_REQUESTS, nullptr, nullptr) < 0) Lose();
    }

    static void OnStream(pa_stream* s, void* self) {
        auto* out = static_cast<PulseOut*>(self);
        switch (out->pa_->StreamState(s)) {
            case PA_STREAM_READY: {
                // The queue the server settled on, which may differ from the one asked for.
                const pa_buffer_attr* attr = out->pa_->StreamAttr(s);
                out->queued_ = attr ? attr->tlength / sizeof(Frame) : out->Frames(kQueuedMs);
                out->scratch_.assign(static_cast<std::size_t>(out->queued_), 0);
                out->requested_ = std::chrono::steady_clock::now();
                out->state_ = State::Ready;
                break;
            }
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED: out->Lose(); break;
            default: break;
        }
    }

    static void OnWrite(pa_stream* s, std::size_t nbytes, void* self) {
        auto* out = static_cast<PulseOut*>(self);
        if (!out->raised_) {
            out->raised_ = true;
            RaisePriority();
        }
        // A server that went longer than the queue without asking (stopped,
        // then resumed) has played it all and then nothing: what was still
        // to sound would come out late, so it is stopped where it was.
        if (out->SinceRequest() > out->queued_) out->timeline_.StopAll(out->written_);
        out->requested_ = std::chrono::steady_clock::now();
        while (nbytes >= sizeof(Frame)) {
            void* data = nullptr;
            std::size_t n = nbytes;
            if (out->pa_->BeginWrite(s, &data, &n) < 0 || !data || n < sizeof(Frame)) break;
            n = std::min(n, nbytes) / sizeof(Frame) * sizeof(Frame);
            const auto frames = static_cast<int>(n / sizeof(Frame));
            out->timeline_.Render(out->written_, static_cast<Frame*>(data), frames);
            if (out->pa_->Write(s, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) break;
            out->written_ += frames;
            nbytes -= n;
        }
        out->timeline_.Played(out->written_ - out->queued_);
    }

    // The thread that answers the server runs ahead of the game's other work
    // where the system lets it (a desktop's limits, or root); elsewhere it
    // keeps the game's priority.
    static void RaisePriority() {
        const pid_t self = gettid();
        for (int nice = -20; nice < 0; ++nice)
            if (setpriority(PRIO_PROCESS, static_cast<id_t>(self), nice) == 0) return;
    }

    // The server went away, or would not have us: the sounds playing are
    // dropped, and the server is looked for again each second.
    void Lose() {
        if (state_ == State::Lost) return;
        state_ = State::Lost;
        timeline_.StopAll(ReadPoint());
        written_ = 0;
        if (context_) pa_->ContextOnState(context_, nullptr, nullptr);
        if (stream_) {
            pa_->StreamOnState(stream_, nullptr, nullptr);
            pa_->StreamOnWrite(stream_, nullptr, nullptr);
        }
        if (!opened_) return;
        timeval at;
        gettimeofday(&at, nullptr);
        at.tv_sec += 1;
        retry_ = pa_->GetApi(loop_)->time_new(pa_->GetApi(loop_), &at, OnRetry, this);
    }

    static void OnRetry(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* self) {
        auto* out = static_cast<PulseOut*>(self);
        api->time_free(e);
        out->retry_ = nullptr;
        out->Drop();
        out->Connect();
    }

    // Lets go of the stream and the connection, outside their callbacks.
    void Drop() {
        if (stream_) {
            pa_->StreamOnState(stream_, nullptr, nullptr);
            pa_->StreamOnWrite(stream_, nullptr, nullptr);
            pa_->StreamDisconnect(stream_);
            pa_->StreamUnref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_->ContextOnState(context_, nullptr, nullptr);
            pa_->ContextDisconnect(context_);
            pa_->ContextUnref(context_);
            context_ = nullptr;
        }
    }

    const Pa* pa_;
    int rate_;
    Timeline timeline_;
    // Frames written to the stream so far, and the queue the server keeps.
    std::int64_t written_ = 0;
    std::int64_t queued_ = 0;
    // When the server last asked for more.
    std::chrono::steady_clock::time_point requested_;
    std::vector<Frame> scratch_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* retry_ = nullptr;
    State state_ = State::Connecting;
    bool opened_ = false;
    bool raised_ = false;
};

}  // namespace

std::unique_ptr<AudioOut> OpenPulseOut(int rate, const std::atomic<bool>& closing) {
    return PulseOut::Open(rate, closing);
}

}  // namespace qm
