#include <gtest/gtest.h>

#include "ui/TApplication.h"

#include <clocale>
#include <cstdlib>

// Window tests run inside the module's own application object, so that the
// standard error display is the one the module installs.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
