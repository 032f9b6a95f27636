// The settings reader and applier on any bytes a settings file may hold: it
// must never crash, leave a flag other than -1/0, or break the write-read trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "forms/Text.h"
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
    // The file's own bytes, decoded item by item as they are read, give the same.
    qm::HuntState raw;
    qm::ApplySettingsText(raw, bytes);
    Require(raw.HighScoreName == g.HighScoreName && raw.HighScore == g.HighScore && raw.ShowShotgun == g.ShowShotgun &&
            raw.ShowEject == g.ShowEject && raw.ShowTree == g.ShowTree);

    // What the program writes reads back to the same values.
    qm::HuntState back;
    back.HighScoreName = "?";
    back.HighScore = "?";
    qm::ApplySettingsText(back, qm::DecodeSettingsText(qm::SettingsFileText(g)));
    Require(back.ShowShotgun == g.ShowShotgun && back.ShowEject == g.ShowEject && back.ShowTree == g.ShowTree);
    // A value with no comma or "=" survives (the reader cuts at either), whole
    // up to the longest the file carries.
    for (auto [written, read, most] : {std::tuple{&g.HighScoreName, &back.HighScoreName, qm::kHighScoreNameMaxChars},
                                       {&g.HighScore, &back.HighScore, qm::kSettingsItemMaxChars - 10}}) {
        if (written->find_first_of(",=") == std::string::npos) Require(*read == qm::FirstChars(*written, most));
    }
    return 0;
}
