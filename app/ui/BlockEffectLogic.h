#pragma once
// The rules of the block-effect page without widgets: the working copy of
// an object's transparency, edge blur and blur word, loaded from and saved
// to the owning sheet's record, and which changes the sheet hears about.
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <string>
#include <string_view>

class BlockEffectLogic {
public:
    static constexpr int32_t kMaxTransparency = 99;
    static constexpr int32_t kMaxEdgeBlur = 40;
    static constexpr int32_t kBlurWordWhenBlurred = 15;

    // Binding by the owning sheet: its record, and its circle cut-out flag
    // (null: none) with whether it keeps one.
    BLOCK_EFFECT_PARAM* record = nullptr;
    int32_t* circleTarget = nullptr;
    int32_t circleEnabled = 0;
    int32_t initialised = 0;
    int32_t circleFlag = 0;

    int32_t transparency = 0;
    int32_t edgeBlur = 0;
    int32_t blurWord = 0;

    // The record into the working copy (only once initialised unless forced).
    void LoadFromRecord(bool force = false);
    // The working copy into the record; 0 (nothing written) before the page
    // is initialised.
    int32_t SaveToRecord();
    // New track bar positions; answers whether the triple changed.
    bool SetTrackBars(int32_t newTransparency, int32_t newEdgeBlur);
    // A typed transparency: its value, or the message that refuses it
    // (CP932; "%1 から %2 までの整数を入力してください。" with 0 and 99, or
    // "整数を入力してください。"). Blank text is still being typed: neither.
    struct Typed {
        bool valid = false;
        int32_t value = 0;
        std::string message;
    };
    static Typed ReadTransparency(std::string_view text);
    // The controls are enabled for sheet kinds 0 and 2 only.
    static bool ControlsEnabled(bool hasSheet, int32_t sheetKind);
};
