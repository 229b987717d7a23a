#pragma once
// The questions the main window, the document and the view's own commands
// ask about the current card's selection, as plain functions over the card
// (null: no card) and the view's sheet-view flag.
#include <cstdint>
#include <vector>

class CVxBackGround;
class CVxParts;
class CVxPartsPage;

namespace selection_queries {

// 0 in the sheet view or without a card; n >= 0: more than n selected;
// n < 0: exactly one selected.
int32_t HasSelection(const CVxPartsPage* card, bool sheetView, int32_t n);
// 0 in the sheet view or without a card; 1 when every part is selected.
int32_t IsAllSelected(const CVxPartsPage* card, bool sheetView);
// 1 without a card; else 1 when every selected part can turn.
int32_t CanRotateSelection(const CVxPartsPage* card);
int32_t IsAnySelectedLocked(const CVxPartsPage* card);
int32_t IsAnySelectedUnlocked(const CVxPartsPage* card);
// At least two selected and none locked.
int32_t CanAlignBlocks(const CVxPartsPage* card);
// A selected unlocked group and no selected locked part.
int32_t CanUngroup(const CVxPartsPage* card);
// The one selected part in the card view, else null.
CVxParts* GetSingleSelectedPart(const CVxPartsPage* card, bool sheetView);
CVxBackGround* GetCurrentBackground(const CVxPartsPage* card);
// Rebuilds the card's z-order from the parts (the first on top) and empties
// the selection; parts not on the card are left out. 0 without a card.
int32_t SetPartOrder(CVxPartsPage* card, const std::vector<CVxParts*>& parts);

} // namespace selection_queries
