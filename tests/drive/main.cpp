// kadri-drive: the program with the script driver of the end-to-end tests,
// which plays the script that KADRI_DRIVE_SCRIPT names on its windows.
#include "app/startup/ProgramRun.h"
#include "tests/drive/ScriptDriver.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    return RunProgram(argc, argv, [](QApplication& application) { ScriptDriver::StartFromEnvironment(&application); });
}
