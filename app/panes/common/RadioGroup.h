#pragma once
// The radio buttons of one choice, made with their texts (UTF-8) and
// control ids, added to a layout in order and numbered 0, 1, ... in their
// button group.
#include <cstdint>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QLayout;
class QWidget;

QButtonGroup* MakeRadioGroup(QWidget* parent, QLayout* layout,
                             std::initializer_list<std::pair<const char*, int32_t>> radios);

// Checks the radio numbered index; out of range, none is checked.
void SetRadio(QButtonGroup* group, int32_t index);
