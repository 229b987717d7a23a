#pragma once
// Fonts named by their Windows face names (as dialog templates and drawing
// code name them), drawn with the installed face the substitution table gives.
#include <QFont>
#include <string_view>

// The face (UTF-8 Windows face name) at the point size.
QFont DialogFont(std::string_view utf8Face, int pointSize);
// The face with a character height in pixels.
QFont PixelFont(std::string_view utf8Face, int pixelHeight);
