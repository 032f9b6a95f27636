#include "platform/PlatformDefaults.h"

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <chrono>
#include <string_view>

#include "platform/WaylandFrames.h"

namespace qm {
namespace {

QList<QByteArray>& Added() {
    static QList<QByteArray> names;
    return names;
}

void Default(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsSet(name)) return;
    qputenv(name, value);
    Added() << name;
}

}  // namespace

void ApplyPlatformDefaults(int argc, const char* const* argv) {
    // On Wayland, Qt 6.4 starts the whole EGL and Mesa stack (some 50 MB) only
    // to learn whether it may draw window frames, for windows that only ever
    // paint with the raster engine. Where the compositor draws the frames
    // itself (xdg-decoration), Qt's are never shown, so they are turned off.
    // Where it draws none (GNOME's mutter, Weston), Qt's frames would be the
    // only title bar and close box the windows get: if the session also
    // offers an X display (XWayland, as every GNOME session does), the game
    // opens through it instead: the desktop frames its windows as its own
    // and puts message boxes over their window, at X's memory. Qt falls back
    // on Wayland, Qt's frames and all, should that display not open.
    // Nothing is asked on X, nor when the player has already chosen.
    const char* kDecoration = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    if (qEnvironmentVariableIsSet(kDecoration) || !QtStartsOnWayland(argc, argv)) return;
    const ServerFrames frames = AskCompositorForFrames(std::chrono::milliseconds(500));
    if (frames == ServerFrames::kOffered) {
        Default(kDecoration, "1");
    } else if (frames == ServerFrames::kNotOffered && !PlayerChosePlatform(argc, argv) &&
               !qEnvironmentVariableIsEmpty("DISPLAY")) {
        Default("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

std::vector<std::string> PlayerEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const QByteArray name = QByteArray::fromStdString(std::string(text.substr(0, text.find('='))));
        if (!Added().contains(name)) env.emplace_back(text);
    }
    return env;
}

}  // namespace qm
