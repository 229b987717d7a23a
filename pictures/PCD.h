#pragma once
// CPCD: loads one Photo CD picture as a packed DIB through the Photo CD
// reader and maps its codes onto the picture reader results.
#include "framework/bitmap/PackedDib.h"
#include "platform/core/RuntimeClass.h"

#include <cstdint>
#include <filesystem>

class CPCD : public Serializable {
    KADRI_DECLARE_CLASS(CPCD)
public:
    // 0 on success with the picture in out; else 1 (memory), 2 (not a Photo
    // CD picture), 3 (damaged), 4 (resolution missing, unknown code, no
    // file) or 5. Resolution codes 1-4, colour codes 10, 11, 13.
    int32_t LoadImage(const std::filesystem::path& path, int32_t resolution, int32_t colour, DibBlock& out);

    // The reader result as a picture reader result.
    static int32_t MapResult(uint16_t code);
};
