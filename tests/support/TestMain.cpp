// The main of every test program: a QApplication on the offscreen platform
// unless another is asked for, the C number locale, and profiles, user
// folders, caches and the program folder kept inside the build folder.
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KADRI_DATA_DIR", KADRI_TEST_PROGRAM_DATA, 0);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::string program = QCoreApplication::applicationName().toStdString();
    const auto profiles = test_support::FreshFolder("profiles-" + program);
    Profile::SetLocations(profiles / "user.ini", profiles / "machine.ini");
    // The user's folders (profile, data, caches) of this test program; a
    // test's other process may be given the folder of the test that starts it.
    const char* given = std::getenv("KADRI_TEST_HOME");
    const auto home = given ? std::filesystem::path(given) : test_support::FreshFolder("home-" + program);
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        setenv(folder, (home / folder).c_str(), 1);
    // No scanner: the scanner library reads an empty list of backends, so no
    // test probes the machine's devices. Scanner tests make their own.
    const auto sane = home / "sane";
    std::filesystem::create_directories(sane);
    std::ofstream(sane / "dll.conf").flush();
    setenv("SANE_CONFIG_DIR", sane.c_str(), 1);
    // A test that meets an unexpected message box fails instead of hanging.
    message_box::SetAnswerer([](const message_box::Request& request) {
        ADD_FAILURE() << "unexpected message box: " << request.text;
        return int32_t(message_box::idCancel);
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
