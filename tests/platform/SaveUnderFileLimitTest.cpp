// Saves that run out of room: under a file-size limit (what a full disk does
// to a write) every writer reports the failure and leaves the file it would
// have replaced byte for byte as it was. The limit is set in a child process
// so that it cannot hit the test program itself.
#include "app/document/Kadri7Doc.h"
#include "paper/FormFileSup.h"
#include "paper/FormLoader.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {
namespace fs = std::filesystem;

FormList TwoSheets()
{
    FormList records;
    for (const char* product : {"A-1", "B-2"}) {
        auto sheet = std::make_unique<FORMDATA>();
        sheet->GroupName = Sjis("名刺");
        sheet->CompanyName = Sjis("テスト");
        sheet->ProductName = product;
        sheet->UnitCode = kFormUnitMm;
        sheet->LayoutKind = kFormLayoutFixed;
        FORMDATA_FIXED block;
        block.width = 91.0;
        block.height = 55.0;
        block.columns = {14.0, 105.0};
        block.rows = {11.0, 66.0};
        sheet->Front.blocks.push_back(block);
        records.push_back(std::move(sheet));
    }
    return records;
}

// Runs save in a child process whose files may not grow past limit bytes,
// where writes beyond fail. The child answers what save returns followed by
// the texts of the message boxes it showed, one a line.
std::string RunLimited(uint64_t limit, const std::function<std::string()>& save)
{
    return test_support::RunInChild([&] {
        std::string notes = test_support::LimitFileSize(limit) ? "" : "no limit";
        std::string saved;
        {
            message_box::ScopedAnswerer answerer([&notes](const message_box::Request& request) {
                notes += "\n" + cp932::ToUtf8(request.text);
                return int32_t(message_box::idOk);
            });
            saved = save();
        }
        return saved + notes;
    }).outcome;
}

struct Writer {
    const char* name;
    const char* file;
    // Writes the file and answers how that went.
    std::function<std::string(const fs::path& file)> save;
    // What the writer answers when it cannot write, and its messages ("%1"
    // for the file as they show it).
    std::string failure;
};

std::string WithName(std::string text, const fs::path& file)
{
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, cp932::ToUtf8(path_text::ToCp932(file)));
    return text;
}

TEST(SaveUnderFileLimit, FailsWithItsMessageAndKeepsThePreviousFile)
{
    const std::vector<Writer> writers = {
        {"document", "card.kd5",
         [](const fs::path& file) {
             CKadri7Doc doc;
             doc.SetModifiedFlag(1);
             const BOOL saved = doc.DoSave(file);
             return "saved " + std::to_string(saved) + ", modified " + std::to_string(doc.IsModified());
         },
         "saved 0, modified 1\nドキュメントを保存することに失敗しました。\n保存先: %1\n原因: ファイルが大きすぎます。"},
        {"paper definitions", "USER.LLI",
         [](const fs::path& file) { return "saved " + std::to_string(SaveFormFile(file, TwoSheets())); },
         "saved 0"},
        {"paper cache", "KADRIT5.LLB",
         [](const fs::path& file) {
             const fs::path text = fs::path(file).replace_extension(".LLI");
             return "saved " + std::to_string(CFormFileSup::SaveCache(text, TwoSheets(), kFormVersion));
         },
         "saved 0"},
    };
    // Nothing at all may be written, or the first bytes only.
    for (const uint64_t limit : {uint64_t(0), uint64_t(100)}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + ", limit " + std::to_string(limit));
            const fs::path folder = test_support::FreshFolder("save-limit-" + std::to_string(limit));
            const fs::path file = folder / writer.file;
            ASSERT_EQ(writer.save(file).substr(0, 7), "saved 1");
            const std::vector<uint8_t> previous = test_support::ReadFile(file);
            ASSERT_GT(previous.size(), limit);

            EXPECT_EQ(RunLimited(limit, [&] { return writer.save(file); }), WithName(writer.failure, file));
            EXPECT_EQ(test_support::ReadFile(file), previous);
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                << "no temporary file left";
        }
    }
}

} // namespace
