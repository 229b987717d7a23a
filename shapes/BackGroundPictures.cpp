// The picture services of the card background, over the picture data,
// picture processing and missing-picture search of the picture objects.
#include "framework/parts/BackGround.h"
#include "pictures/ImageEffectRecord.h"
#include "pictures/ImageItem.h"
#include "pictures/MissingPicture.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

namespace {

// Supplies the card background with picture loading, image effects and missing-picture search. The
// two loaders work only on CVxImageItem objects, the kind NewItem creates, and return 0 for any
// other item.
class PictureServices final : public BackGroundPictureServices {
public:
    std::unique_ptr<CVxPictureItem> NewItem() override { return std::make_unique<CVxImageItem>(); }

    int32_t LoadFile(CVxPictureItem& item, const std::filesystem::path& path, int32_t) override
    {
        auto* image = dynamic_cast<CVxImageItem*>(&item);
        return image ? image->LoadFile(path, nullptr) : 0;
    }

    int32_t LoadFileOrMetafile(CVxPictureItem& item, const std::filesystem::path& path, int32_t& sizeCode,
                               int32_t& colourCode) override
    {
        auto* image = dynamic_cast<CVxImageItem*>(&item);
        return image ? image->LoadFileOrMetafile(path, &sizeCode, &colourCode) : 0;
    }

    std::unique_ptr<CDIB> ApplyImageEffect(const CDIB& picture, ImageEffect& effect) override
    {
        // The leading :: calls the free function and not this member of the same name.
        return ::ApplyImageEffect(picture, effect);
    }

    std::filesystem::path ResolvePicturePath(const std::string& storedCp932) override
    {
        MissingPictureTexts texts;
        texts.discHead = string_table::Load(own_string::kBackgroundWord);
        // Fills the first "%s" of the background text with the file name; the callback's first
        // argument is ignored.
        texts.found = [](const std::string&, const std::string& fileName) {
            std::string text = string_table::Load(own_string::kBackgroundPictureIs);
            if (const std::size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, fileName);
            return text;
        };
        return FindMissingPicture(storedCp932, texts);
    }

    std::vector<std::filesystem::path> OpticalRoots() override { return MountedOpticalRoots(); }
};

PictureServices g_pictureServices;
// The comma expression installs the services during this file's static initialisation, before main
// runs. g_pictureServices is defined above it and so is constructed first.
const bool g_installed = (SetBackGroundPictureServices(&g_pictureServices), true);

} // namespace
