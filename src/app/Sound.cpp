#include "Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <map>

#include "forms/PictureTable.h"

namespace qm {

struct Sound::Chunks {
    std::map<std::string, Mix_Chunk*> byName;
};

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

}  // namespace

Sound::~Sound() {
    if (!open_) return;
    for (auto& [name, chunk] : chunks_->byName) Mix_FreeChunk(chunk);
    delete chunks_;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Open() {
    if (tried_) return;
    tried_ = true;
    QuietStderr quiet;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // events nobody reads: the game could then not be ended from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // A small buffer keeps the blast close to the click that fired it.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 256) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    chunks_ = new Chunks;
    for (std::string_view name : kSounds) {
        QFile f(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray data = f.readAll();
        SDL_RWops* rw = SDL_RWFromConstMem(data.constData(), static_cast<int>(data.size()));
        if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) chunks_->byName[std::string(name)] = chunk;
    }
}

void Sound::Play(const std::string& fileName) {
    Open();
    if (!open_) return;
    auto it = chunks_->byName.find(fileName);
    if (it != chunks_->byName.end()) Mix_PlayChannel(-1, it->second, 0);
}

}  // namespace qm
