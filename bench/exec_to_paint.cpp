// Start-up, measured sharply: the time from just before the program is exec'd
// to the moment it reports its first window painted and handed to the window
// system, with no shell and no poller in between. The program reports through
// a pipe on its standard output (QUILLMARSH_BENCH_FIRST_PAINT); this waits on
// the pipe without polling. One second later it reads the program's peak
// memory, then ends it.
//
//   exec_to_paint PROGRAM [ARGS...]        prints "MILLISECONDS PEAK_KIB"
//   exec_to_paint --cpu PROGRAM [ARGS...]  the program ends at its first paint;
//                                          prints "MILLISECONDS CPU_MILLISECONDS",
//                                          the CPU time (user and system, every
//                                          thread) it spent until then, which a
//                                          busy machine disturbs far less
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long long WallNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool cpu = argc > 1 && std::strcmp(argv[1], "--cpu") == 0;
    if (cpu) ++argv, --argc;
    if (argc < 2) {
        std::fprintf(stderr, "usage: exec_to_paint [--cpu] PROGRAM [ARGS...]\n");
        return 2;
    }
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return 2;
    setenv("QUILLMARSH_BENCH_FIRST_PAINT", cpu ? "exit" : "1", 1);
    const long long t0 = WallNs();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    close(out[1]);
    // Blocks until the program writes its line (or dies: end of file).
    std::string text;
    char buf[256];
    long long t1 = 0;
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        const std::size_t at = text.find("first-paint ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            t1 = std::strtoll(text.c_str() + at + 12, nullptr, 10);
            break;
        }
    }
    if (t1 == 0) {
        std::fprintf(stderr, "exec_to_paint: %s never painted\n", argv[1]);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    if (cpu) {
        int status = 0;
        rusage use{};
        if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
        const double ms =
            (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
        std::printf("%.2f %.2f\n", static_cast<double>(t1 - t0) / 1e6, ms);
        return 0;
    }
    sleep(1);
    const long kib = PeakKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.2f %ld\n", static_cast<double>(t1 - t0) / 1e6, kib);
    return 0;
}
