// The QGuiApplication of a test program that draws pictures or asks about
// fonts without opening windows: made at the first test that needs it and
// kept to the end of the program.
#pragma once

#include <QGuiApplication>

namespace qm {

inline void EnsureGuiApp() {
    static int argc = 1;
    static char arg0[] = "qm_test";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

}  // namespace qm
