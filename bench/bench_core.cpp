// The game core alone: virtual hours of hunting per second of real time, with
// the doves coming as fast as they can and a scripted shooter.
#include <benchmark/benchmark.h>

#include "hunt/frmGame.h"
#include "run/Program.h"
#include "support/FakeShell.h"

using namespace qm;

namespace {

// Shoots the first flying dove whenever the gun is ready, loads when empty,
// buys when broke of shells: a busy hunter.
void Hunter(Program& p) {
    frmGame& w = *p.Game();
    HuntState& g = p.g;
    if (w.tmrShotgunDelay.Enabled()) return;
    if (g.ShellsInGun == 0) {
        if (g.ShellsLeft == 0) {
            g.Money = 1000;  // never run dry: the benchmark wants a hunt that lasts
            w.cmdBuy_Click();
        }
        w.cmdLoad_Click();
        return;
    }
    for (int i = 0; i < 5; ++i) {
        if (!w.imgDove[i].tag.empty() && w.imgDove[i].tag != "DEAD") {
            w.imgDove_MouseDown(i, MouseButton::Left);
            return;
        }
    }
}

void BM_HuntHours(benchmark::State& state) {
    FakeShell shell;
    shell.folder = "/nonexistent-quillmarsh-bench";
    Program program(shell, shell, shell);
    program.g.SoundOn = kTrue;
    program.g.Location = 3;
    program.OpenHunt();
    program.g.DoveFrequency = 10;
    program.g.WardenChance = 0;
    program.Game()->Field_MouseMove(300, 300);
    Timer shooter(
        program.clock, [&] { Hunter(program); }, 100);
    shooter.Start();
    long long aloft = 0, samples = 0;
    const Tick hour = 64LL * 3600;
    for (auto _ : state) {
        for (Tick t = 0; t < hour; t += 64) {
            program.clock.Advance(64);
            aloft += program.g.DovesAloft;
            ++samples;
        }
        shell.sounds.clear();
    }
    state.counters["hours/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["doves aloft"] = static_cast<double>(aloft) / static_cast<double>(samples);
    state.counters["timer events/h"] =
        static_cast<double>(program.clock.Fired()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HuntHours)->Unit(benchmark::kMillisecond);

}  // namespace
