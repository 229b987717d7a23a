#pragma once
// The command line as the program reads it: no argument asks for a new
// document (through the start guide), a file argument opens it, "/p FILE"
// prints it on the default printer and "/pt FILE PRINTER DRIVER PORT" on a
// named one. Flags may be written with "/" or "-" in any letter case. An
// absolute Linux path starts with "/" too: only the known flags count as
// flags, anything else is a file.
#include <filesystem>
#include <string>
#include <vector>

struct ShellCommand {
    enum Kind { fileNew, fileOpen, filePrint, filePrintTo };
    Kind kind = fileNew;
    std::filesystem::path file;
    std::string printer; // UTF-8
    std::string driver;
    std::string port;

    // "/p" or "/pt": printed without windows, then the program ends.
    bool IsPrint() const { return kind == filePrint || kind == filePrintTo; }

    // The arguments after the program name.
    static ShellCommand Parse(const std::vector<std::string>& arguments);
};

// The arguments after the program name as the bytes the system gave them:
// a file name that is not valid UTF-8 still names its file.
std::vector<std::string> CommandLineArguments(int argc, const char* const argv[]);
