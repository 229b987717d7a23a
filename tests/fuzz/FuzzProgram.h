#pragma once
// What the program sets up before it reads anything, made once per fuzz
// process: the offscreen GUI application that Qt's image readers and text
// drawing run under, an answerer in place of the user for every message
// (a missing picture is not looked for), and no discs to search for
// missing pictures.
#include "pictures/MissingPicture.h"
#include "platform/ui/MessageBox.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <vector>

inline void EnsureFuzzProgram()
{
    static const bool ready = [] {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        message_box::SetAnswerer([](const message_box::Request&) { return int32_t(message_box::idNo); });
        SetOpticalRootsProvider([] { return std::vector<std::filesystem::path>{}; });
        return true;
    }();
    (void)ready;
}
