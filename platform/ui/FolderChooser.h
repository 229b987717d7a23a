#pragma once
// The folder chooser of the program: file-system folders only, with a
// window title and an instruction, starting in a folder (may be empty).
#include <QString>
#include <optional>

class QWidget;

std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& instruction,
                                    const QString& start = {});
