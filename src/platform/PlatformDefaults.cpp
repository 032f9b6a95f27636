#include "platform/PlatformDefaults.h"

#include <QByteArray>
#include <QList>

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

void ApplyPlatformDefaults() {
    // On Wayland, Qt 6.4 starts the whole EGL and Mesa stack (some 50 MB) only
    // to learn whether it may draw window frames, for windows that only ever
    // paint with the raster engine. Without Qt's frames, the compositor draws
    // its own where it offers them.
    Default("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

QProcessEnvironment PlayerEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QByteArray& name : Added()) env.remove(QString::fromLatin1(name));
    return env;
}

}  // namespace qm
