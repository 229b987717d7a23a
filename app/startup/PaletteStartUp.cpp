/*
 * Loads the palette at start-up; on failure it copies the default palette file aside, names the
 * copy or the untouched file to the user, and answers whether the file may be written later.
 */
#include "app/startup/PaletteStartUp.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "app/ui/ColorPalette.h"
#include "platform/core/PathText.h"

int32_t LoadPaletteAtStartUp()
{
    if (LoadPaletteFile())
        return 1;
    const std::filesystem::path file = DefaultPaletteFile();
    const std::filesystem::path aside = CopyAside(file);
    const std::string text = aside.empty()
                                 ? string_table::LoadWith(own_string::kPaletteLeftAsIs, path_text::ToCp932(file))
                                 : string_table::LoadWith(own_string::kPaletteSetAside, path_text::ToCp932(aside));
    message_box::Show(text, message_box::iconExclamation);
    // An empty path means no copy exists, so 0 keeps the file from being overwritten.
    return aside.empty() ? 0 : 1;
}
