#pragma once
// Opens a topic of the program's HTML help file; when the file is missing,
// says so with its path.
#include <cstdint>
#include <filesystem>

class QWidget;

void ShowHtmlHelp(const std::filesystem::path& helpFile, uint32_t context, QWidget* parent);
