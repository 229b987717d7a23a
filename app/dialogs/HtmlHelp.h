#pragma once
// Opens the help at the page of a context (help_topics) in the program's
// help window. helpFile is the help's index page; when it is missing, says
// so with its path.
#include <cstdint>
#include <filesystem>

class QWidget;

void ShowHtmlHelp(const std::filesystem::path& helpFile, uint32_t context, QWidget* parent);
