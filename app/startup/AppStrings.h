#pragma once
// Resource numbers of the application object's messages and captions.
#include <cstdint>

namespace app_string {
constexpr uint32_t kUnsupportedSystem = 42112;        // "このOSでは使用できません。…"
constexpr uint32_t kFileCaption = 42163;              // "ファイル"
constexpr uint32_t kFillColourCaption = 42201;        // "塗り色"
constexpr uint32_t kAskCreatePersonData = 42203;      // "名刺データが登録されていません。…"
constexpr uint32_t kPhotoAdjustCaption = 42248;       // "写真調整"
constexpr uint32_t kCannotSavePersonData = 42251;     // "名刺データを保存できませんでした。"
// Messages of this program's own.
constexpr uint32_t kNotKadriFile = 49001;             // "カドリのファイルでないか、ファイルが壊れています。"
constexpr uint32_t kPrintFromCommandLine = 49002;     // printing from the command line is not there yet
constexpr uint32_t kPersonEditorMissing = 49003;      // the person-data editor is not there yet
} // namespace app_string
