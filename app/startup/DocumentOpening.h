#pragma once
// Rules of opening document files: the extension test that decides which
// files the command line may name and which are converted after reading,
// and the one-shot hand-over of the side chosen in the open dialog.
#include <cstdint>
#include <filesystem>
#include <string>

class Profile;

// The last three characters of the path, upper-cased ("a.kd5" -> "KD5").
std::string ExtensionForOpening(const std::filesystem::path& path);

// 1 for the extensions of earlier editions, sibling products and design
// files ("QW4", "QW5", "KDR", "KDC", "KD1", "KD2", "KD3", "DSF", "2KD",
// "3KD", "5KD", "6KD", "7KD"), and with includeCurrent for "KD5" too; the
// comparison is exact.
int32_t IsOtherFormatExtension(const std::string& extension, int32_t includeCurrent);

// The side chosen in the open dialog, handed to the opening through the
// profile ("Config"/"ToBackEnable", "Config"/"ToBack") and used once.
struct ToBackHandOver {
    int32_t enabled = 0;
    int32_t toBack = 0;

    // Arms the hand-over for the next opening.
    static void Arm(Profile& profile, int32_t toBack);
    // Reads it and disarms it.
    static ToBackHandOver Take(Profile& profile);
};
