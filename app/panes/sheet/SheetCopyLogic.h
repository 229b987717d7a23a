#pragma once
// The rules of the sheet-copy pane and its label picker, apart from the
// widgets: which buttons the document allows, their texts and pictures,
// and the picker's chosen labels.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <vector>

namespace sheet_copy {

struct PaneState {
    bool copyEnabled = false;      // 986, 1011, 1013, 1015
    uint32_t copyCaption = 42213;  // group 2022
    uint32_t deleteText = 42167;   // text 1903
    bool deleteEnabled = false;    // 1019
    bool deleteAllShown = false;   // 1020 with its text 1907
    bool oneDesign = false;        // 1019 shows the picture of "all cards"
};
// oneDesign: one design for all cards; severalPersons: the persons choice.
PaneState Decide(int32_t oneDesign, int32_t severalPersons);

// The picker's flags: 0 not chosen, 1 chosen, 2 the source label, which is
// never chosen nor cleared.
class LabelPick {
public:
    static constexpr uint32_t kChosen = 1, kSource = 2;
    static constexpr COLORREF kSourceFill = 0xFF00FF, kChosenFill = 0xFFFF00;

    // Flags of the labels; on a plain sheet there is no source label.
    LabelPick(std::vector<uint32_t> flags, bool plainSheet);
    const std::vector<uint32_t>& Flags() const { return m_flags; }
    int32_t SourceIndex() const { return m_source; }
    // Toggles a label that is not the source; false when nothing changed.
    bool Toggle(int32_t label);
    void ChooseAll(bool chosen);
    // The preview's fill of each label (the source magenta, chosen cyan).
    std::vector<COLORREF> Fills(COLORREF none) const;

private:
    std::vector<uint32_t> m_flags;
    int32_t m_source = -1;
    bool m_plain = false;
};

} // namespace sheet_copy
