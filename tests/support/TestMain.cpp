// The main of every test program: a QApplication on the offscreen platform
// unless another is asked for, the C number locale, and profiles and data
// kept inside the build folder.
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QStandardPaths>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const auto profiles = test_support::FreshFolder("profiles-" + QCoreApplication::applicationName().toStdString());
    Profile::SetLocations(profiles / "user.ini", profiles / "machine.ini");
    // A test that meets an unexpected message box fails instead of hanging.
    message_box::SetAnswerer([](const message_box::Request& request) {
        ADD_FAILURE() << "unexpected message box: " << request.text;
        return int32_t(message_box::idCancel);
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
