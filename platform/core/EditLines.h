#pragma once
// Multi-line text between its stored form, CP932 with lines ended by CR LF,
// and a Qt text edit, whose lines end in "\n". Every other character is kept
// as it is.
#include <QString>
#include <string>
#include <string_view>

namespace cp932 {

QString LinesToQString(std::string_view cp932Text);
// A stored line end "\r\n" that reaches the edit whole still counts once.
std::string LinesFromQString(const QString& text);

} // namespace cp932
