#include "app/startup/PaletteStartUp.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/ColorPalette.h"

int32_t LoadPaletteAtStartUp()
{
    if (LoadPaletteFile())
        return 1;
    const std::filesystem::path file = DefaultPaletteFile();
    const std::filesystem::path aside = CopyAside(file);
    const std::string text = aside.empty()
                                 ? string_table::LoadWith(own_string::kPaletteLeftAsIs, cp932::FromUtf8(file.string()))
                                 : string_table::LoadWith(own_string::kPaletteSetAside, cp932::FromUtf8(aside.string()));
    message_box::Show(text, message_box::iconExclamation);
    return aside.empty() ? 0 : 1;
}
