// Whether the document may go: the save-changes question and its answers,
// and the save it leads to, on a document without any window.
#include "app/document/Kadri7Doc.h"
#include "app/startup/DocumentRelease.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using doc_test::FakeApp;
using doc_test::MessageLog;

namespace {
class DocumentReleaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetAppServices(&app);
        doc.OnNewDocument();
        doc.SetModifiedFlag(1);
    }
    // The document as read from its own file (unmodified on disk, modified since).
    std::filesystem::path GiveOwnFile(const std::string& name)
    {
        const auto file = folder / name;
        EXPECT_TRUE(WriteFileAtomically(file, std::vector<uint8_t>{'o', 'l', 'd'}));
        doc.SetPathName(file);
        doc.SetTitle(cp932::FromUtf8(name));
        return file;
    }

    const std::filesystem::path folder = test_support::FreshFolder("document-release");
    FakeApp app;
    CKadri7Doc doc;
};
} // namespace

TEST_F(DocumentReleaseTest, UnmodifiedDocumentGoesWithoutAQuestion)
{
    doc.SetModifiedFlag(0);
    MessageLog messages(message_box::idCancel);
    EXPECT_EQ(document_release::SaveModified(doc), 1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DocumentReleaseTest, AnswersToTheQuestion)
{
    struct Case {
        const char* what;
        int32_t answer;
        std::optional<std::string> saveAs; // the save-as dialog's file name, or cancelled
        int32_t mayGo;
        std::vector<std::string> messages; // after the question
        bool written;
    };
    const std::vector<Case> cases = {
        {"no: goes unsaved", message_box::idNo, "unused.kd5", 1, {}, false},
        {"cancel: stays", message_box::idCancel, "unused.kd5", 0, {}, false},
        {"yes: saved through save-as", message_box::idYes, "saved.kd5", 1, {}, true},
        {"yes, save-as cancelled: stays", message_box::idYes, std::nullopt, 0, {}, false},
        {"yes, the save fails: stays", message_box::idYes, "no-such-folder/saved.kd5", 0,
         {doc_test::SaveFailedText(folder / "no-such-folder/saved.kd5", "ファイルまたはフォルダがありません。")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        doc.SetModifiedFlag(1);
        std::filesystem::remove(folder / "saved.kd5");
        app.chosenPath.reset();
        if (c.saveAs)
            app.chosenPath = folder / *c.saveAs;
        app.proposedName.clear();

        MessageLog messages(c.answer);
        EXPECT_EQ(document_release::SaveModified(doc), c.mayGo);
        std::vector<std::string> expected{"無題 への変更を保存しますか？"};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messages.texts, expected);
        EXPECT_EQ(std::filesystem::exists(folder / "saved.kd5"), c.written);
        // Only a save clears the mark: a kept or dropped document is still modified.
        EXPECT_EQ(doc.IsModified(), c.written ? 0 : 1);
        // The untitled document asks for a place only on yes.
        EXPECT_EQ(app.proposedName.empty(), c.answer != message_box::idYes);
    }
}

TEST_F(DocumentReleaseTest, YesSavesIntoTheDocumentsOwnFileWithoutAskingWhere)
{
    const auto file = GiveOwnFile("名刺.kd5");
    MessageLog messages(message_box::idYes);
    EXPECT_EQ(document_release::SaveModified(doc), 1);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"名刺.kd5 への変更を保存しますか？"});
    EXPECT_TRUE(app.proposedName.empty()) << "no save-as dialog";
    EXPECT_GT(std::filesystem::file_size(file), 3u);
    EXPECT_EQ(doc.IsModified(), 0);
}

// A file the save may not replace sends the save to the save-as dialog,
// here cancelled: the file and the document stay as they were.
TEST_F(DocumentReleaseTest, SaveAsksWhereForAFileItMayNotReplace)
{
    const auto readOnly = GiveOwnFile("read-only.kd5");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::vector<std::filesystem::path> places = {
        readOnly,
        folder / "gone.kd5",   // removed since it was read
        "older",               // read from an older kind: only its name is kept
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        doc.SetPathName(place);
        app.proposedName.clear();
        EXPECT_EQ(document_release::DoFileSave(doc), 0);
        EXPECT_EQ(app.proposedName, place) << "the save-as dialog proposed the document's name";
        EXPECT_EQ(doc.IsModified(), 1);
    }
    EXPECT_EQ(test_support::ReadFile(readOnly), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.kd5"));
    EXPECT_FALSE(std::filesystem::exists("older"));
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}
