// The customize dialog's three number boxes fed any text, then a short stretch
// of hunting with whatever the boxes left: buying, loading, shooting, time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "forms/TextNumber.h"
#include "hunt/frmGame.h"
#include "run/Program.h"
#include "settings/frmCustomize.h"
#include "state/Fields.h"
#include "support/FakeShell.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// Splits the input into the three boxes' texts: the first two bytes give the
// lengths of the first two parts, the rest is the third.
std::array<std::string, 3> Boxes(std::string_view in) {
    std::array<std::string, 3> out;
    if (in.size() < 2) return out;
    std::size_t a = static_cast<unsigned char>(in[0]), b = static_cast<unsigned char>(in[1]);
    in.remove_prefix(2);
    a = std::min(a, in.size());
    out[0] = std::string(in.substr(0, a));
    in.remove_prefix(a);
    b = std::min(b, in.size());
    out[1] = std::string(in.substr(0, b));
    out[2] = std::string(in.substr(b));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto boxes = Boxes(std::string_view(reinterpret_cast<const char*>(data), size));

    qm::FakeShell shell;
    // Under a device, so no settings file can be read, written or made a folder for.
    shell.folder = "/dev/null/quillmarsh-fuzz";
    qm::Program program(shell, shell, shell);
    program.g.Location = static_cast<qm::i16>(size % qm::kFieldCount);
    program.OpenHunt();
    qm::frmGame& game = *program.Game();
    qm::HuntState& g = program.g;

    shell.onModal = [&](qm::Form& form) {
        auto* dialog = dynamic_cast<qm::frmCustomize*>(&form);
        if (!dialog) return;
        qm::i16* settings[] = {&g.DoveLimit, &g.ShellsPerBox, &g.BoxPrice};
        std::string* texts[] = {&dialog->txtLimit, &dialog->txtShells, &dialog->txtPrice};
        void (qm::frmCustomize::*handlers[])() = {&qm::frmCustomize::txtLimit_Change,
                                                  &qm::frmCustomize::txtShells_Change,
                                                  &qm::frmCustomize::txtPrice_Change};
        for (int k = 0; k < 3; ++k) {
            const qm::i16 before = *settings[k];
            *texts[k] = boxes[k];
            (dialog->*handlers[k])();
            // A number that fits is taken; anything else keeps the setting.
            Require(*settings[k] == qm::TextToInt16(boxes[k]).value_or(before));
        }
        dialog->Form_CloseBox();
    };
    game.mnuGameCustomize_Click();

    // Hunt a little with those settings: every count stays sane.
    game.Field_MouseMove(300, 300);
    for (int round = 0; round < 8; ++round) {
        if (game.cmdBuy.enabled) game.cmdBuy_Click();
        if (game.cmdLoad.enabled) game.cmdLoad_Click();
        program.clock.AdvanceMs(900);
        game.Field_MouseMove(300, 300);
        game.Field_MouseDown(qm::MouseButton::Left, 300, 300);
        program.clock.AdvanceMs(600);
        Require(g.ShotBonus >= 0 && g.ShellsInGun >= 0 && g.ShellsInGun <= 5);
        for (int k = 0; k < 5; ++k) Require(game.pctShell[k].visible == (k < g.ShellsInGun));
    }
    return 0;
}
