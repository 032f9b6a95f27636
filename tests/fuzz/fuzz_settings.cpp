// The settings reader and applier on any bytes a settings file may hold: it
// must never crash, leave a flag other than -1/0, or break the write-read trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "run/IniFile.h"
#include "state/HuntState.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

bool IsFlag(qm::i16 v) { return v == qm::kTrue || v == qm::kFalse; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = qm::DecodeSettingsText(bytes);
    // The decoded text is valid UTF-8, so decoding it again changes nothing.
    Require(qm::DecodeSettingsText(text) == text);

    qm::HuntState g;
    qm::ApplySettingsText(g, text);
    Require(IsFlag(g.ShowShotgun) && IsFlag(g.ShowEject) && IsFlag(g.ShowTree));

    // What the program writes reads back to the same values.
    qm::HuntState back;
    back.HighScoreName = "?";
    back.HighScore = "?";
    qm::ApplySettingsText(back, qm::DecodeSettingsText(qm::SettingsFileText(g)));
    Require(back.ShowShotgun == g.ShowShotgun && back.ShowEject == g.ShowEject && back.ShowTree == g.ShowTree);
    // A value with no comma or "=" survives whole (the reader cuts at either).
    for (auto [written, read] : {std::pair{&g.HighScoreName, &back.HighScoreName}, {&g.HighScore, &back.HighScore}}) {
        if (written->find_first_of(",=") == std::string::npos && written->size() < 30000) Require(*read == *written);
    }
    return 0;
}
