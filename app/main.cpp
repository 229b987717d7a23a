/*
 * Passes the command line to RunProgram and returns its exit code.
 */
#include "app/startup/ProgramRun.h"

int main(int argc, char* argv[])
{
    return RunProgram(argc, argv);
}
