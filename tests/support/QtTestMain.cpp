// main() of the view tests: a real QApplication, offscreen unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "assets/Assets.h"
#include "catalogue/Faces.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qm::InitAssets();
    qm::MapFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
