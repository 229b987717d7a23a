#pragma once
// The thumbnail-size radios of the picture browsers and their favourites
// page: 小さく, 標準 and 大きく in one row (with the template's hidden,
// disabled 非使用 between), grouped by the size choices 0, 1 and 3.
#include <cstdint>

class QButtonGroup;
class QWidget;

struct ThumbSizeRadioIds {
    int small, standard, unused, large;
};

// The row on page with its first radio at (left, top) and the radio of
// choice checked.
QButtonGroup* MakeThumbSizeRadios(QWidget* page, const ThumbSizeRadioIds& ids, int left, int top, int32_t choice);
