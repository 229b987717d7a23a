/*
 * Loads one Photo CD picture into a packed DIB. The reader is opened, its resolution mask is
 * checked, then the resolution and colour are set and the image is read. Each step runs only while
 * the previous one returned the reader's success code. The decoded QImage is turned into a DIB,
 * and every reader code leaves through MapResult.
 */
#include "pictures/PCD.h"

#include "framework/bitmap/DibQImage.h"
#include "platform/outside/PhotoCd.h"
#include "platform/ui/WaitCursor.h"

KADRI_IMPLEMENT_CLASS(CPCD, Serializable, 0, false)

int32_t CPCD::MapResult(uint16_t code)
{
    // Code 0 gives 0, and any code not listed gives 5.
    switch (code) {
    case 0: return 0;
    case 3003: return 1;
    case 12: return 2;
    case 3000:
    case 3005: return 3;
    case 3001:
    case 3002:
    case 3004:
    case 3006: return 4;
    default: return 5;
    }
}

int32_t CPCD::LoadImage(const std::filesystem::path& path, int32_t resolution, int32_t colour, DibBlock& out)
{
    // Cleared first, so every failure returns with out empty.
    out.clear();
    photo_cd::PhotoCdPicture picture;
    uint16_t code = picture.Open(path);
    // When Open fails, the function returns before Close is reached.
    if (code != photo_cd::kOk)
        return MapResult(code);
    {
        WaitCursor wait;
        uint16_t resolutions = 0;
        code = picture.GetInformation(resolutions);
        // The resolution must lie in 0 to 15 and its bit must be set in the mask. Example: mask 22
        // (binary 10110) with resolution 3 gives (22>>3)&1 = 0, so it is missing; resolution 2
        // gives 1, so it is accepted.
        if (code == photo_cd::kOk && (resolution < 0 || resolution > 15 || (resolutions >> resolution & 1) == 0))
            code = photo_cd::kResolutionMissing;
        if (code == photo_cd::kOk)
            code = picture.SetResolution(resolution);
        if (code == photo_cd::kOk)
            code = picture.SetColour(colour);
        QImage image;
        if (code == photo_cd::kOk)
            code = picture.Read(image);
        if (code == photo_cd::kOk) {
            out = DibFromQImage(image);
            // An empty conversion result is reported as the reader's out-of-memory code.
            if (out.empty())
                code = photo_cd::kNoMemory;
        }
    }
    picture.Close();
    return MapResult(code);
}
