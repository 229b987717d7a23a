#pragma once
// The rules of the paper search: the criteria the search dialog sets, the
// lists of its maker and model boxes, and the search over the paper
// records that keeps every record passing all criteria set.
#include "paper/FormData.h"

#include <cstdint>
#include <string>
#include <vector>

// Records the search runs over or keeps; they point into the owner's list.
using FormRefs = std::vector<const FORMDATA*>;

class FormFindLogic {
public:
    // Item codes of the combo boxes.
    enum LayoutMode : int32_t { kLayoutNone = 0, kLayoutRowsColumns = 1, kLayoutTotal = 2 };
    enum Axes : int32_t { kAxesBoth = 0, kAxesRows = 1, kAxesColumns = 2 }; // label size: rows = height, columns = width
    enum SizeMode : int32_t { kSizeNone = 0, kSizePaper = 1, kSizeLabel = 2, kSizeBoth = 3 };
    enum Shape : int32_t { kShapeAny = 0, kShapeRect = 1, kShapeRound = 2 };
    static constexpr int32_t kMinCount = 1, kMaxCount = 99;
    static constexpr double kMinSize = 1.0, kMaxSize = 999.0;

    // The criteria (texts CP932, sizes in millimetres).
    std::string group;
    std::string maker;
    std::string model;
    int32_t layoutMode = kLayoutNone;
    int32_t countAxes = kAxesBoth;
    int32_t rowCount = 10;
    int32_t columnCount = 10;
    int32_t totalCount = 10;
    int32_t sizeMode = kSizeNone;
    int32_t paperSizeItem = 0;
    int32_t sizeAxes = kAxesBoth;
    double labelHeight = 1.0;
    double labelWidth = 1.0;
    std::string use;
    int32_t labelShape = kShapeAny;

    // The texts of the paper size box, in item order (UTF-8).
    static const std::vector<const char*>& PaperSizeItems();
    // The paper size code of the chosen item.
    int32_t GetPaperSizeCode() const;
    // Whether any criterion is set; OK refuses to search without one.
    bool HasCriterion() const;

    // Which count and size controls are enabled for the modes and axes set.
    struct Enables {
        bool countAxes = false, rows = false, columns = false, total = false;
        bool paperSize = false, sizeAxes = false, height = false, width = false;
        friend bool operator==(const Enables&, const Enables&) = default;
    };
    Enables GetEnables() const;

    // The items of the maker and model boxes: every record's maker (model)
    // unless an item already begins with it, letter case aside; an empty
    // name at most once.
    static void FillNameLists(const FormRefs& records, std::vector<std::string>& makers,
                              std::vector<std::string>& models);

    // Empties results and fills them with the records of all that pass every
    // criterion set, in order; true when any passed.
    bool Search(FormRefs& results, const FormRefs& all) const;
    bool MatchLabelSize(const FORMDATA& record) const;
    bool MatchLabelShape(const FORMDATA& record) const;

private:
    bool Passes(const FORMDATA& record) const;
    bool SizeMatches(double width, double height, double toMm) const;
};
