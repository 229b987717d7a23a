#pragma once
// The facts of one paper record as the sheet information dialog shows them
// (CP932): names, the paper size line and one line per label.
#include "paper/FormData.h"

#include <string>

struct SheetInfoText {
    std::string group;
    std::string use;
    std::string maker;
    std::string model;
    std::string paperSize; // "A4(210.0×297.0mm)"
    std::string surfaces;
    std::string labels;    // "ﾗﾍﾞﾙ1 : 91.0×55.0mm\r\n" per fixed-grid block or free label

    // All empty without a record.
    static SheetInfoText Of(const FORMDATA* record);
};
