#pragma once
// Numbers of the messages this program adds of its own. They live in the
// block 60000-60999, which no message of the specified program uses; the
// texts are in the marked section of strings.inc. Append new messages at
// the next free number of the block, here and there.
#include <cstdint>

namespace own_string {
constexpr uint32_t kFirst = 60000;
constexpr uint32_t kLast = 60999;

constexpr uint32_t kSheetDrawFailed = 60000; // "シートを描画できませんでした。"
constexpr uint32_t kCardsDropped = 60001;    // cards beyond the paper's positions, "%1" their number
constexpr uint32_t kNotKadriFile = 60002;    // "カドリのファイルでないか、ファイルが壊れています。"
constexpr uint32_t kPrintFromCommandLine = 60003; // printing from the command line is not there yet
constexpr uint32_t kPersonEditorMissing = 60004;  // the person-data editor is not there yet
constexpr uint32_t kPersonFileSetAside = 60005; // damaged card-data file kept aside, "%1" its copy
constexpr uint32_t kPictureFoundAt = 60006;  // a missing picture found again, "%1" where
constexpr uint32_t kQrPlaceholder = 60450;  // "QRコード", shown for a QR code that cannot be drawn
} // namespace own_string
