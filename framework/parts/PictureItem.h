#pragma once
// The picture data a picture background holds, and what the background
// needs of the picture subsystem: making and loading its picture data,
// processing a picture by an effect record and finding a missing picture
// file. The picture subsystem implements both and installs the services at
// start-up.
#include "framework/dc/VxFDC.h"
#include "platform/core/RuntimeClass.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CDIB;
struct ImageEffect;

class CVxPictureItem : public Serializable, public CVxDibSource {
public:
    // The decoded picture, or null.
    virtual CDIB* GetDib() const = 0;
    // Whether there is a picture, decoded or still to be decoded (which
    // asking does not do).
    virtual bool HoldsPicture() const = 0;
    // A deep copy; null when memory runs out.
    virtual std::unique_ptr<CVxPictureItem> ClonePicture() const = 0;
};

class BackGroundPictureServices {
public:
    virtual ~BackGroundPictureServices() = default;
    virtual std::unique_ptr<CVxPictureItem> NewItem() = 0;
    // Decodes a picture file into the item (Photo CD option 0: none); 1 on success.
    virtual int32_t LoadFile(CVxPictureItem& item, const std::filesystem::path& path, int32_t photoCdOption) = 0;
    // The same, metafiles rendered to a picture, with the Photo CD codes.
    virtual int32_t LoadFileOrMetafile(CVxPictureItem& item, const std::filesystem::path& path, int32_t& sizeCode,
                                       int32_t& colourCode) = 0;
    // A copy of the picture processed by the effect record, or null.
    virtual std::unique_ptr<CDIB> ApplyImageEffect(const CDIB& picture, ImageEffect& effect) = 0;
    // The file to load for the stored path of a background picture whose
    // data is missing (the user is told what was found).
    virtual std::filesystem::path ResolvePicturePath(const std::string& storedCp932) = 0;
    // The roots of the optical discs, in drive order.
    virtual std::vector<std::filesystem::path> OpticalRoots() = 0;
};

// Installs the services (not owned); null removes them.
void SetBackGroundPictureServices(BackGroundPictureServices* services);
BackGroundPictureServices* GetBackGroundPictureServices();
