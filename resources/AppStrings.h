#pragma once
// Resource numbers of the application object's messages and captions.
#include "resources/OwnStrings.h"

#include <cstdint>

namespace app_string {
constexpr uint32_t kUnsupportedSystem = 42112;        // "このOSでは使用できません。…"
constexpr uint32_t kFileCaption = 42163;              // "ファイル"
constexpr uint32_t kFillColourCaption = 42201;        // "塗り色"
constexpr uint32_t kAskCreatePersonData = 42203;      // "名刺データが登録されていません。…"
constexpr uint32_t kPhotoAdjustCaption = 42248;       // "写真調整"
constexpr uint32_t kCannotPrint = 42190;              // "エラーが発生しました。印刷できません。"
constexpr uint32_t kCannotSavePersonData = 42251;     // "名刺データを保存できませんでした。"
// Messages of this program's own.
constexpr uint32_t kNotKadriFile = own_string::kNotKadriFile;
constexpr uint32_t kAskSaveChanges = own_string::kAskSaveChanges;
} // namespace app_string
