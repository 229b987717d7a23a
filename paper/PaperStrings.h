#pragma once
// Resource strings of the paper definitions.
#include "resources/StringTable.h"

#include <cstdint>
#include <string>

namespace paper_string {
constexpr uint32_t kCannotReadPaper = 42037; // "用紙情報が読み込めませんでした。"
constexpr uint32_t kMainFile = 42056;        // "KADRIT5.LLI"
constexpr uint32_t kUserFile = 42057;        // "USER.LLI"
constexpr uint32_t kDefaultFile = 42058;     // "DEFAULT.LLI"
constexpr uint32_t kDefaultMaker = 42143;    // "ヒサゴ"
constexpr uint32_t kDefaultModel = 42144;    // "BM101S～104S"
constexpr uint32_t kCardGroup = 42145;       // "名刺"
constexpr uint32_t kUpdateFile = 42146;      // "UPDATE.LLI"

inline std::string Load(uint32_t id) { return string_table::Load(id); }
} // namespace paper_string
