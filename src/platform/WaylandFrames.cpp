#include "platform/WaylandFrames.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace qm {
namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The first plugin of a "name:options;name:options" list.
std::string_view FirstPlugin(std::string_view list) {
    list = list.substr(0, list.find(';'));
    return list.substr(0, list.find(':'));
}

bool IsWaylandPlugin(std::string_view plugin) { return plugin.substr(0, 7) == "wayland"; }

// Where libwayland-client would connect: WAYLAND_DISPLAY (default
// wayland-0), absolute or under XDG_RUNTIME_DIR.
std::string SocketPath() {
    std::string_view name = Env("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    if (name.front() == '/') return std::string(name);
    std::string_view dir = Env("XDG_RUNTIME_DIR");
    if (dir.empty()) return {};
    return std::string(dir) + "/" + std::string(name);
}

// Connects without blocking: a compositor whose queue of new clients is full
// counts as no answer.
int Connect(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, path.data(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// libwayland-client, opened only when the game starts on Wayland (where Qt
// loads it anyway), so that a start on X never pays for it.
struct Client {
    decltype(&wl_display_connect_to_fd) connect_to_fd;
    decltype(&wl_display_disconnect) disconnect;
    decltype(&wl_display_flush) flush;
    decltype(&wl_display_prepare_read) prepare_read;
    decltype(&wl_display_cancel_read) cancel_read;
    decltype(&wl_display_read_events) read_events;
    decltype(&wl_display_dispatch_pending) dispatch_pending;
    decltype(&wl_proxy_marshal_constructor) marshal_constructor;
    decltype(&wl_proxy_add_listener) add_listener;
    decltype(&wl_proxy_destroy) destroy;
    const wl_interface* registry_interface;
    const wl_interface* callback_interface;

    bool Load() {
        void* lib = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        bool ok = true;
        auto get = [&](auto& to, const char* name) {
            to = reinterpret_cast<std::remove_reference_t<decltype(to)>>(dlsym(lib, name));
            ok = ok && to;
        };
        get(connect_to_fd, "wl_display_connect_to_fd");
        get(disconnect, "wl_display_disconnect");
        get(flush, "wl_display_flush");
        get(prepare_read, "wl_display_prepare_read");
        get(cancel_read, "wl_display_cancel_read");
        get(read_events, "wl_display_read_events");
        get(dispatch_pending, "wl_display_dispatch_pending");
        get(marshal_constructor, "wl_proxy_marshal_constructor");
        get(add_listener, "wl_proxy_add_listener");
        get(destroy, "wl_proxy_destroy");
        get(registry_interface, "wl_registry_interface");
        get(callback_interface, "wl_callback_interface");
        return ok;  // kept open: Qt's Wayland plugin needs it next
    }
};

struct Answer {
    bool decorations = false;
    bool done = false;
};

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) static_cast<Answer*>(data)->decorations = true;
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
void OnDone(void* data, wl_callback*, uint32_t) { static_cast<Answer*>(data)->done = true; }

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
const wl_callback_listener kCallbackListener = {OnDone};

// Sends the requests and reads until the sync's answer, the deadline, or an
// error. The registry lists every global before it answers the sync.
bool RoundTrip(const Client& c, wl_display* display, int fd, Answer& answer, std::chrono::milliseconds limit) {
    auto* self = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry = c.marshal_constructor(self, WL_DISPLAY_GET_REGISTRY, c.registry_interface, nullptr);
    wl_proxy* callback = c.marshal_constructor(self, WL_DISPLAY_SYNC, c.callback_interface, nullptr);
    bool ok = registry && callback;
    if (ok) {
        c.add_listener(registry,
                       reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&kRegistryListener)),
                       &answer);
        c.add_listener(callback,
                       reinterpret_cast<void (**)(void)>(const_cast<wl_callback_listener*>(&kCallbackListener)),
                       &answer);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ok && !answer.done) {
        if (c.flush(display) < 0 && errno != EAGAIN) break;
        if (c.prepare_read(display) != 0) {
            ok = c.dispatch_pending(display) >= 0;
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            c.cancel_read(display);
            continue;
        }
        if (ready <= 0) {
            c.cancel_read(display);
            break;
        }
        ok = c.read_events(display) >= 0 && c.dispatch_pending(display) >= 0;
    }
    if (callback) c.destroy(callback);
    if (registry) c.destroy(registry);
    return ok && answer.done;
}

// The plugin list the player named: -platform (or --platform), which Qt
// reads before QT_QPA_PLATFORM. Null when neither is given; QT_QPA_PLATFORM
// set but empty gives an empty list.
const char* PlayersPlugins(int argc, const char* const* argv) {
    const char* plugin = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "-platform" || arg == "--platform") && *argv[i + 1]) plugin = argv[i + 1];
    }
    return plugin ? plugin : std::getenv("QT_QPA_PLATFORM");
}

}  // namespace

bool PlayerChosePlatform(int argc, const char* const* argv) { return PlayersPlugins(argc, argv) != nullptr; }

bool QtStartsOnWayland(int argc, const char* const* argv) {
    // A list starts with the plugin Qt tries first; an empty one Qt ignores.
    const char* chosen = PlayersPlugins(argc, argv);
    if (chosen && *chosen) return IsWaylandPlugin(FirstPlugin(chosen));
    if (!Env("WAYLAND_DISPLAY").empty() || Env("XDG_SESSION_TYPE") == "wayland") return true;
    return Env("DISPLAY").empty();
}

ServerFrames AskCompositorForFrames(std::chrono::milliseconds limit) {
    // A socket handed over by the parent can be taken only once: it is Qt's.
    if (!Env("WAYLAND_SOCKET").empty()) return ServerFrames::kUnknown;
    int fd = Connect(SocketPath());
    if (fd < 0) return ServerFrames::kUnknown;
    Client client{};
    if (!client.Load()) {
        close(fd);
        return ServerFrames::kUnknown;
    }
    wl_display* display = client.connect_to_fd(fd);
    if (!display) return ServerFrames::kUnknown;  // it closed fd
    Answer answer;
    bool answered = RoundTrip(client, display, fd, answer, limit);
    client.disconnect(display);
    if (!answered) return ServerFrames::kUnknown;
    return answer.decorations ? ServerFrames::kOffered : ServerFrames::kNotOffered;
}

}  // namespace qm
