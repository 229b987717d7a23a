/*
 * Turns the arguments after the program name into a ShellCommand. Each argument is a known flag,
 * which sets the kind wherever it stands, or the first other argument, which is the file, or a
 * later one, which is kept as a printer field only under /pt.
 */
#include "app/startup/ShellCommand.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The flag without its "/" or "-", or "" when the argument is no known flag.
std::string FlagOf(const std::string& argument)
{
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-'))
        return {};
    const std::string name = Lower(argument.substr(1));
    return name == "p" || name == "pt" ? name : std::string();
}
} // namespace

ShellCommand ShellCommand::Parse(const std::vector<std::string>& arguments)
{
    ShellCommand command;
    bool fileSeen = false;
    for (const std::string& argument : arguments) {
        const std::string flag = FlagOf(argument);
        if (flag == "p") {
            command.kind = filePrint;
        } else if (flag == "pt") {
            command.kind = filePrintTo;
        } else if (!fileSeen) {
            command.file = argument;
            fileSeen = true;
        } else if (command.kind == filePrintTo) {
            // The printer, its driver and its port, in that order.
            if (command.printer.empty())
                command.printer = argument;
            else if (command.driver.empty())
                command.driver = argument;
            else if (command.port.empty())
                command.port = argument;
        }
    }
    // Flags set the kind directly, so only a command without flags becomes fileOpen; "/p" without
    // a file stays filePrint with an empty file.
    if (command.kind == fileNew && fileSeen)
        command.kind = fileOpen;
    return command;
}

std::vector<std::string> CommandLineArguments(int argc, const char* const argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}
