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
    // itself (xdg-decoration), Qt's are never shown, so they are turned off;
    // where it draws none, Qt's frames are the only title bar and close box
    // the windows get, and worth the memory. Nothing is asked on X, nor when
    // the player has already chosen.
    const char* kDecoration = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    if (qEnvironmentVariableIsSet(kDecoration) || !QtStartsOnWayland(argc, argv)) return;
    if (AskCompositorForFrames(std::chrono::milliseconds(500)) == ServerFrames::kOffered) Default(kDecoration, "1");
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
