#pragma once
// The program's run from start-up to exit, shared by the program and by the
// end-to-end build that drives its windows.
#include <functional>

class QApplication;

// Called once the application and the program objects exist, before
// start-up opens the first window.
using BeforeStart = std::function<void(QApplication&)>;

// Runs the program on its command line; the process's exit code.
int RunProgram(int argc, char* argv[], const BeforeStart& beforeStart = {});
