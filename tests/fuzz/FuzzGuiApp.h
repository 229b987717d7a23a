#pragma once
// The offscreen GUI application that Qt's image readers run under, made once
// per fuzz process.
#include <QGuiApplication>

inline void EnsureFuzzGuiApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
    (void)app;
}
