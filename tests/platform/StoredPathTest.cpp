// Stored picture paths as files of this system: absolute Windows paths, and
// relative ones looked for beside the document and in the picture folder,
// never in the folder the process runs in.
#include "platform/core/Cp932.h"
#include "platform/core/StoredPath.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <fstream>

namespace {

void Touch(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(StoredPath, RelativePathsAreLookedForUnderTheirBasesOnly)
{
    const std::filesystem::path root = test_support::FreshFolder("stored-path");
    const std::filesystem::path documents = root / "docs";
    const std::filesystem::path pictures = root / "program" / "ILLUST";
    Touch(documents / "pics" / "Logo.png");
    Touch(documents / "both.png");
    Touch(pictures / "both.png");
    Touch(pictures / "Animal" / "cat.bmp");
    Touch(root / "program" / "up.png"); // ILLUST\..\up.png
    Touch(root / "beside.png");         // docs\..\beside.png
    Touch(std::filesystem::current_path() / "stored-path-cwd.png");
    const StoredPathBases bases{documents, {pictures}};

    struct Case {
        const char* stored;
        std::filesystem::path want; // empty: not found
    };
    const Case cases[] = {
        {"pics\\logo.png", documents / "pics" / "Logo.png"},         // beside the document, any case
        {"both.png", documents / "both.png"},                         // the document's folder first
        {"ANIMAL\\CAT.BMP", pictures / "Animal" / "cat.bmp"},         // then the picture folder
        {"..\\up.png", pictures / ".." / "up.png"},                   // climbing: the picture folder only
        {"..\\beside.png", {}},                                       // never from the document's folder
        {"stored-path-cwd.png", {}},                                  // never the working folder
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto found = ResolveStoredPath(c.stored, bases);
        if (c.want.empty()) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_TRUE(std::filesystem::equivalent(*found, c.want));
        }
    }
    // Without bases a relative path names nothing; an absolute one is found
    // with or without its drive letter.
    EXPECT_FALSE(ResolveStoredPath("pics\\logo.png"));
    std::string windows = cp932::FromUtf8((documents / "both.png").string());
    for (char& ch : windows)
        if (ch == '/')
            ch = '\\';
    EXPECT_TRUE(ResolveStoredPath("C:" + windows));
    std::filesystem::remove(std::filesystem::current_path() / "stored-path-cwd.png");
}

} // namespace
