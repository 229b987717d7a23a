#pragma once
// Resource numbers of the document's messages and names.
#include "resources/OwnStrings.h"

#include <cstdint>

namespace doc_string {
constexpr uint32_t kAskClearChosenCards = 42166; // "指定された名刺を削除します。よろしいですか？"
constexpr uint32_t kDesignExtension = 42179;     // "DSF"
constexpr uint32_t kAskClearAllCards = 42198;    // "全ての名刺を削除します。よろしいですか？"
constexpr uint32_t kPattern1 = 42235;            // one person, one card per block
constexpr uint32_t kPattern2 = 42236;            // one person, a card per label
constexpr uint32_t kPattern3 = 42237;            // several persons, one card per block
constexpr uint32_t kPattern4 = 42238;            // several persons, a card per label
constexpr uint32_t kPattern5 = 42239;            // no merge
constexpr uint32_t kPattern6 = 42243;            // no merge, photo mode
constexpr uint32_t kCardsDropped = own_string::kCardsDropped;
constexpr uint32_t kFileTooLarge = own_string::kFileTooLarge;
constexpr uint32_t kFailedToOpen = 61697;        // "ドキュメントを開くことに失敗しました。"
constexpr uint32_t kFailedToSave = 61698;        // "ドキュメントを保存することに失敗しました。"
constexpr uint32_t kInvalidFormat = 61728;       // "予期しないファイル形式です。"
} // namespace doc_string
