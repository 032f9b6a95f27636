// Asking the compositor about window frames before Qt starts: which platform
// Qt will pick, the answer of a compositor that speaks the wire protocol, and
// compositors that do not answer.
#include "platform/WaylandFrames.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QtGlobal>

#include "platform/PlatformDefaults.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Every variable that Environment clears on entry and puts back on exit. A case starts with none
// of them set, so a display or platform variable from the session running the tests cannot change
// a case's result.
const char* const kVariables[] = {"QT_QPA_PLATFORM",
                                  "WAYLAND_DISPLAY",
                                  "WAYLAND_SOCKET",
                                  "XDG_SESSION_TYPE",
                                  "DISPLAY",
                                  "XDG_RUNTIME_DIR",
                                  "QT_WAYLAND_DISABLE_WINDOWDECORATION"};

// Sets exactly these of the variables above for the test's lifetime.
using Values = std::map<std::string, std::string>;

// The value a program the game starts sees for the variable, if any.
std::optional<std::string> PlayersValue(const std::string& name) {
    // Each entry of PlayerEnvironment() has the form NAME=value. rfind at position 0 is a prefix
    // test, and the appended '=' stops "DISPLAY" from matching an entry such as "DISPLAY2=x". For
    // "QT_QPA_PLATFORM=xcb", substr from 16 gives "xcb".
    for (const std::string& entry : PlayerEnvironment())
        if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    // nullopt means the variable is absent for started programs, which is different from present
    // but empty.
    return std::nullopt;
}

// Scoped environment used by every test here: the constructor clears the listed variables and sets
// the case's own, the destructor restores the saved ones.
class Environment {
  public:
    // Saving happens before unsetting, so each listed variable that was set on entry, even to an
    // empty string, is recorded. The case's values are then set on top of a clean slate. A name
    // outside kVariables is set but never restored.
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : kVariables) {
            if (const char* v = std::getenv(name)) saved_[name] = v;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    // Unsetting every listed variable first removes what the code under test set during the case,
    // such as QT_QPA_PLATFORM or QT_WAYLAND_DISABLE_WINDOWDECORATION. Only then are the saved
    // values put back, so nothing carries into the next case.
    ~Environment() {
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    // Holds only the variables that were set on entry; those absent on entry stay absent after the
    // destructor.
    std::map<std::string, std::string> saved_;
};

// One row: the environment to set, the arguments after the program name, and whether Qt would
// start on Wayland.
struct PlatformCase {
    std::map<std::string, std::string> env;
    std::vector<const char*> args;
    bool wayland;
};

TEST(QtStartsOnWayland, FollowsQtsOwnChoice) {
    const PlatformCase cases[] = {
        {{{"DISPLAY", ":0"}}, {}, false},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, {}, true},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}}, {}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb;wayland"}}, {}, false},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, true},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland-egl;xcb"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"-platform", "xcb"}, false},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}, {"--platform", "wayland"}, true},
        {{{"DISPLAY", ":0"}}, {"-platform"}, false},  // no value: Qt ignores it
        {{}, {}, true},                               // no X display: Qt tries Wayland's default
    };
    // The Environment lives for a single iteration, so each row starts from the cleared variables
    // plus its own.
    for (const PlatformCase& c : cases) {
        Environment env(c.env);
        std::vector<const char*> argv = {"quillmarsh"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Text naming the row's variables and arguments, printed only when that row's expectation
        // fails.
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        for (const char* a : c.args) described += std::string(a) + " ";
        EXPECT_EQ(QtStartsOnWayland(static_cast<int>(argv.size()), argv.data()), c.wayland) << described;
    }
}

// Appends the four bytes of v in the host's byte order, which is the order the Wayland wire format
// uses on a local socket.
void Put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// A wl_registry.global event for the registry the client made first (id 2).
std::string Global(uint32_t name, const std::string& interface) {
    // Arguments in order: the global's name, the string length, the string padded to four bytes,
    // and the version.
    std::string args;
    Put32(args, name);
    // The length counts the terminating NUL: "wl_compositor" has 13 characters, so 14 is sent.
    Put32(args, static_cast<uint32_t>(interface.size() + 1));
    std::string padded = interface + '\0';
    // Rounds up to a multiple of four: 14 bytes become 16, with two extra NULs.
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    args += padded;
    Put32(args, 1);
    std::string event;
    // Sender object id 2, the registry the client created first.
    Put32(event, 2);
    // The header's second word has the message size in the high 16 bits and the opcode (0, global)
    // in the low 16. For "wl_compositor" the size is 8 + 4 + 4 + 16 + 4 = 36.
    Put32(event, static_cast<uint32_t>((8 + args.size()) << 16 | 0));
    return event + args;
}

// wl_callback.done for the sync the client sent second (id 3).
std::string Done() {
    // Sent to object 3 with size 12 (header plus one argument) and opcode 0. The trailing 1 is the
    // callback's data.
    std::string event;
    Put32(event, 3);
    Put32(event, 12u << 16 | 0);
    Put32(event, 1);
    return event;
}

// kAnswer writes the given reply, kSilent never accepts, kGarbage writes bytes that are not a
// reply to the two requests, and kHangUp closes right after accepting.
enum class Behaviour { kAnswer, kSilent, kGarbage, kHangUp };

// A compositor on a socket in its own runtime folder, playing one client.
class FakeCompositor {
  public:
    // Bind and listen finish before the constructor returns, so a client may connect at once. With
    // kSilent the kernel queues that connection in the backlog and nobody reads it.
    FakeCompositor(Behaviour behaviour, std::string reply) {
        path_ = dir_.Str() + "/wayland-test";
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(listener_, 4), 0);
        if (behaviour == Behaviour::kSilent) return;  // never accepts, never answers
        // The thread uses this object's members; the destructor joins it before they go away.
        thread_ = std::thread([this, behaviour, reply] {
            // Blocks until a client connects. When none comes, the destructor's shutdown of the
            // listener ends the wait with an error, and the thread returns.
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // Tests check this to prove the code under test did not connect at all.
            connected_ = true;
            if (behaviour == Behaviour::kHangUp) {
                close(client);
                return;
            }
            // Reads until the 24 request bytes are in or the client stops, so the reply is only
            // sent after both requests.
            char request[24];  // get_registry and sync, 12 bytes each
            size_t got = 0;
            while (got < sizeof request) {
                ssize_t n = read(client, request + got, sizeof request - got);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            std::string out =
                behaviour == Behaviour::kGarbage ? std::string("\x07\0\0\0\xff\xff\xff\xff junk", 14) : reply;
            (void)!write(client, out.data(), out.size());
            char rest[64];
            // Keeps the connection open until the client closes it, so the client reads the reply
            // rather than an early end of stream.
            while (read(client, rest, sizeof rest) > 0) {}
            close(client);
        });
    }
    // Shutting the listener down first wakes a thread still waiting in accept; join then cannot
    // wait for good.
    ~FakeCompositor() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    // Folder to use as XDG_RUNTIME_DIR; the socket inside it is named "wayland-test".
    std::string Runtime() const { return dir_.Str(); }
    bool Connected() const { return connected_; }

  private:
    // Declared first, so it is built before the constructor uses it and removed last, after the
    // thread has ended.
    TempDir dir_;
    std::string path_;
    int listener_ = -1;
    std::thread thread_;
    // Atomic because the server thread writes it while the test thread reads it.
    std::atomic<bool> connected_{false};
};

// The runtime folder and display name always override any given in more. Each Ask waits at most
// 300 ms for the answer.
ServerFrames Ask(const FakeCompositor& compositor, std::map<std::string, std::string> more = {}) {
    more["XDG_RUNTIME_DIR"] = compositor.Runtime();
    more["WAYLAND_DISPLAY"] = "wayland-test";
    Environment env(more);
    return AskCompositorForFrames(std::chrono::milliseconds(300));
}

// A registry listing the decoration manager means frames are offered; one with only xdg_wm_base
// means they are not.
TEST(AskCompositorForFrames, ReadsTheRegistry) {
    FakeCompositor sway(Behaviour::kAnswer,
                        Global(1, "wl_compositor") + Global(2, "zxdg_decoration_manager_v1") + Done());
    EXPECT_EQ(Ask(sway), ServerFrames::kOffered);
    FakeCompositor weston(Behaviour::kAnswer, Global(1, "wl_compositor") + Global(2, "xdg_wm_base") + Done());
    EXPECT_EQ(Ask(weston), ServerFrames::kNotOffered);
}

// An absolute WAYLAND_DISPLAY is used as the socket path directly, while XDG_RUNTIME_DIR stays
// unset.
TEST(AskCompositorForFrames, AbsolutePathNeedsNoRuntimeFolder) {
    FakeCompositor sway(Behaviour::kAnswer, Global(7, "zxdg_decoration_manager_v1") + Done());
    Environment env(Values{{"WAYLAND_DISPLAY", sway.Runtime() + "/wayland-test"}});
    EXPECT_EQ(AskCompositorForFrames(std::chrono::milliseconds(300)), ServerFrames::kOffered);
}

TEST(AskCompositorForFrames, NoAnswerIsUnknownAndBounded) {
    for (Behaviour b : {Behaviour::kSilent, Behaviour::kGarbage, Behaviour::kHangUp}) {
        FakeCompositor compositor(b, "");
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Ask(compositor), ServerFrames::kUnknown) << static_cast<int>(b);
        // A hang would run into the test's own timeout; this bounds it well
        // above the 300 ms limit for a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << static_cast<int>(b);
    }
    // An answer cut short before the sync's reply.
    FakeCompositor partial(Behaviour::kAnswer, Global(2, "zxdg_decoration_manager_v1"));
    // Globals arrive but no sync reply follows, so the answer is counted as incomplete.
    EXPECT_EQ(Ask(partial), ServerFrames::kUnknown);
}

// Three live Environments nest here, and each clears the one before it. The cases are a runtime
// folder without the socket, a relative name with no runtime folder, and a 201-byte path longer
// than sun_path.
TEST(AskCompositorForFrames, NoCompositorIsUnknown) {
    TempDir empty;
    Environment env({{"XDG_RUNTIME_DIR", empty.Str()}, {"WAYLAND_DISPLAY", "wayland-9"}});
    EXPECT_EQ(AskCompositorForFrames(std::chrono::milliseconds(300)), ServerFrames::kUnknown);
    Environment no_runtime(Values{{"WAYLAND_DISPLAY", "wayland-9"}});
    EXPECT_EQ(AskCompositorForFrames(std::chrono::milliseconds(300)), ServerFrames::kUnknown);
    Environment too_long(Values{{"WAYLAND_DISPLAY", "/" + std::string(200, 'x')}});
    EXPECT_EQ(AskCompositorForFrames(std::chrono::milliseconds(300)), ServerFrames::kUnknown);
}

TEST(AskCompositorForFrames, LeavesAHandedOverSocketToQt) {
    FakeCompositor sway(Behaviour::kAnswer, Global(2, "zxdg_decoration_manager_v1") + Done());
    // With a socket already handed over in WAYLAND_SOCKET, the result is kUnknown and no
    // connection is made.
    EXPECT_EQ(Ask(sway, {{"WAYLAND_SOCKET", "9"}}), ServerFrames::kUnknown);
    EXPECT_FALSE(sway.Connected());
}

TEST(ApplyPlatformDefaults, TurnsQtsFramesOffOnlyWhereTheCompositorDrawsThem) {
    const char* argv[] = {"quillmarsh"};
    const char* kName = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    // First: the game sets its defaults once, and later ones would be taken
    // for its own.
    {
        FakeCompositor sway(Behaviour::kAnswer, Global(2, "zxdg_decoration_manager_v1") + Done());
        // The player has already set the variable to 0, and that value must survive.
        Environment env({{"XDG_RUNTIME_DIR", sway.Runtime()}, {"WAYLAND_DISPLAY", "wayland-test"}, {kName, "0"}});
        ApplyPlatformDefaults(1, argv);
        EXPECT_EQ(qgetenv(kName), "0");  // the player's choice wins, unasked
        EXPECT_FALSE(sway.Connected());
        EXPECT_EQ(PlayersValue(kName), "0");
    }
    {
        FakeCompositor sway(Behaviour::kAnswer, Global(2, "zxdg_decoration_manager_v1") + Done());
        Environment env({{"XDG_RUNTIME_DIR", sway.Runtime()}, {"WAYLAND_DISPLAY", "wayland-test"}});
        ApplyPlatformDefaults(1, argv);
        // The game's process now has 1, yet PlayersValue still reports the player's own absence of
        // a value.
        EXPECT_EQ(qgetenv(kName), "1");
        EXPECT_EQ(PlayersValue(kName), std::nullopt);  // programs the game starts get the player's
    }
    {
        FakeCompositor weston(Behaviour::kAnswer, Global(2, "xdg_wm_base") + Done());
        Environment env({{"XDG_RUNTIME_DIR", weston.Runtime()}, {"WAYLAND_DISPLAY", "wayland-test"}});
        ApplyPlatformDefaults(1, argv);
        // A compositor that draws no frames leaves Qt's own frames on, so the variable stays
        // unset.
        EXPECT_FALSE(qEnvironmentVariableIsSet(kName));
    }
    {
        FakeCompositor sway(Behaviour::kAnswer, Global(2, "zxdg_decoration_manager_v1") + Done());
        Environment env({{"XDG_RUNTIME_DIR", sway.Runtime()},
                         {"WAYLAND_DISPLAY", "wayland-test"},
                         {"DISPLAY", ":0"},
                         {"QT_QPA_PLATFORM", "xcb"}});
        // QT_QPA_PLATFORM=xcb means Qt will not start on Wayland, so the compositor is never
        // asked.
        ApplyPlatformDefaults(1, argv);
        EXPECT_FALSE(qEnvironmentVariableIsSet(kName));
        EXPECT_FALSE(sway.Connected());  // a start on X asks nothing
    }
}

// The road the game takes on Wayland, per compositor (frames drawn or not),
// X display (offered or not) and the player's own choice of platform: what
// Qt then reads, and what programs the game starts get.
TEST(ApplyPlatformDefaults, OpensThroughXOnlyWhereTheCompositorDrawsNoFramesAndXIsOffered) {
    const char* kDecoration = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    const std::string sway = Global(1, "wl_compositor") + Global(2, "zxdg_decoration_manager_v1") + Done();
    const std::string mutter = Global(1, "wl_compositor") + Global(2, "xdg_wm_base") + Done();
    struct Case {
        const char* what;
        // Refers to sway or mutter above, which outlive the cases array.
        const std::string& compositor;
        Values env;
        std::vector<const char*> args;
        std::optional<std::string> platform;    // QT_QPA_PLATFORM after
        std::optional<std::string> decoration;  // QT_WAYLAND_DISABLE_WINDOWDECORATION after
    };
    const Case cases[] = {
        {"frames, X, no choice", sway, {{"DISPLAY", ":1"}}, {}, std::nullopt, "1"},
        {"frames, no X, no choice", sway, {}, {}, std::nullopt, "1"},
        {"frames, X, chosen", sway, {{"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, "wayland", "1"},
        {"frames, X, -platform", sway, {{"DISPLAY", ":1"}}, {"-platform", "wayland"}, std::nullopt, "1"},
        {"no frames, X, no choice", mutter, {{"DISPLAY", ":1"}}, {}, "xcb;wayland", std::nullopt},
        {"no frames, X as the session type",
         mutter,
         {{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "wayland"}},
         {},
         "xcb;wayland",
         std::nullopt},
        {"no frames, no X, no choice", mutter, {}, {}, std::nullopt, std::nullopt},
        {"no frames, empty X, no choice", mutter, {{"DISPLAY", ""}}, {}, std::nullopt, std::nullopt},
        {"no frames, X, chosen",
         mutter,
         {{"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland"}},
         {},
         "wayland",
         std::nullopt},
        {"no frames, X, chosen empty", mutter, {{"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", ""}}, {}, "", std::nullopt},
        {"no frames, X, -platform", mutter, {{"DISPLAY", ":1"}}, {"-platform", "wayland"}, std::nullopt, std::nullopt},
        {"no frames, X, --platform",
         mutter,
         {{"DISPLAY", ":1"}},
         {"--platform", "wayland-egl"},
         std::nullopt,
         std::nullopt},
        {"no frames, X, frames chosen", mutter, {{"DISPLAY", ":1"}, {kDecoration, "0"}}, {}, std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        FakeCompositor compositor(Behaviour::kAnswer, c.compositor);
        Values env = c.env;
        // These two entries override the row's environment so every row talks to its own fake
        // compositor.
        env["XDG_RUNTIME_DIR"] = compositor.Runtime();
        env["WAYLAND_DISPLAY"] = "wayland-test";
        Environment set(env);
        std::vector<const char*> argv = {"quillmarsh"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ApplyPlatformDefaults(static_cast<int>(argv.size()), argv.data());
        // Tells an unset variable from an empty one; the "chosen empty" row expects "" and not
        // nullopt.
        auto value = [](const char* name) -> std::optional<std::string> {
            if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
            return qgetenv(name).toStdString();
        };
        EXPECT_EQ(value("QT_QPA_PLATFORM"), c.platform) << c.what;
        EXPECT_EQ(value(kDecoration), c.decoration) << c.what;
        // Programs the game starts open where the player's session puts them.
        if (!c.env.count("QT_QPA_PLATFORM")) EXPECT_EQ(PlayersValue("QT_QPA_PLATFORM"), std::nullopt) << c.what;
    }
}

TEST(ApplyPlatformDefaults, StaysOnWaylandWithoutAnAnswer) {
    // A compositor that does not answer may still take Qt's windows: the
    // road stays Qt's own, with its frames.
    for (Behaviour b : {Behaviour::kSilent, Behaviour::kHangUp}) {
        FakeCompositor compositor(b, "");
        Environment env(
            {{"XDG_RUNTIME_DIR", compositor.Runtime()}, {"WAYLAND_DISPLAY", "wayland-test"}, {"DISPLAY", ":1"}});
        const char* argv[] = {"quillmarsh"};
        ApplyPlatformDefaults(1, argv);
        // Neither the X route nor frames turned off: with no answer nothing is changed.
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) << static_cast<int>(b);
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) << static_cast<int>(b);
    }
}

}  // namespace
}  // namespace qm
