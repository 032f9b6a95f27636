// Benchmark hooks of the real program, each off unless its environment
// variable is set (scripts/bench.sh sets them):
//   QUILLMARSH_BENCH_FIRST_PAINT  print the time the first window is painted
//   QUILLMARSH_BENCH_BUSY         keep the hunt full of slow doves, print how many are aloft
//   QUILLMARSH_BENCH_SHOOT        shoot a flying dove now and then through Qt's input
//                                 path and print how long until the field shows it
#pragma once

namespace qm {

class Program;
class QtShell;

void InstallBenchHooks(Program& program, QtShell& shell);

}  // namespace qm
