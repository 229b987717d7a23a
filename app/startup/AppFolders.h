#pragma once
// The three folders of the program: the program data folder (installed
// beside the program, read-only), the user data folder (the person data,
// the user's sheets, the palette, the user's designs) and the documents
// folder (where documents are opened and saved by default). Paths are
// always explicit: the current folder is never changed.
#include <filesystem>
#include <string>
#include <vector>

struct AppFolders {
    std::filesystem::path program;
    std::filesystem::path userData;
    std::filesystem::path documents;

    // The folders of this run: the user data folder is
    // ProgramFolders::UserDataFolder() (the one answer every part of the
    // program uses), the documents folder the XDG documents folder's
    // "TORVEX/<application title>", created when missing and replaced by
    // the program folder when it cannot be.
    static AppFolders Choose();
};

// base / levels..., each level created when it does not exist; fallback when
// any creation fails.
std::filesystem::path MakeDataFolder(const std::filesystem::path& base, const std::vector<std::string>& levels,
                                     const std::filesystem::path& fallback);
