// Two instances of the program on one document. The first keeps a lock
// beside the file while it has it open; the second, a child process here,
// opens the file read-only when the user agrees and saves elsewhere, so
// nothing it does reaches the first one's file. A file changed on disk since
// it was read is overwritten only when the user says so.
#include "framework/parts/RectParts.h"
#include "platform/core/ByteStream.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using doc_test::FakeApp;
using doc_test::MessageLog;

// A document of the running program: it locks its file.
struct Instance {
    Instance()
    {
        doc.SetAppServices(&app);
        doc.SetLocksFile(1);
    }
    FakeApp app;
    CKadri7Doc doc;
};

int32_t PartCount(const CKadri7Doc& doc) { return doc.FrontCards()[0]->GetPartCount(); }

void AddPart(CKadri7Doc& doc)
{
    doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 30, 30}));
    doc.SetModifiedFlag(1);
}

// Runs work as the second instance: messages are answered with answer and
// listed after what work returns.
std::string AsSecondInstance(int32_t answer, const std::function<std::string(Instance&)>& work)
{
    return test_support::RunInChild([&] {
               Instance second;
               MessageLog log(answer);
               std::string outcome = work(second);
               for (const std::string& text : log.texts)
                   outcome += " | " + text;
               return outcome;
           })
        .outcome;
}

class DocumentLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CKadri7Doc plain;
        plain.Paper() = doc_test::TwoBlocksOf2x5();
        plain.ResetCards(0);
        ASSERT_EQ(plain.DoSave(path), 1);
        original = test_support::ReadFile(path);
    }
    fs::path folder = test_support::FreshFolder("document-lock");
    fs::path path = folder / "card.kd5";
    fs::path elsewhere = folder / "copy.kd5";
    std::vector<uint8_t> original;
};

TEST_F(DocumentLockTest, SecondInstanceOpensReadOnlyAndSavesElsewhere)
{
    Instance first;
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    EXPECT_EQ(first.doc.IsReadOnly(), 0);
    EXPECT_TRUE(fs::exists(DocumentLock::LockFileOf(path)));

    const std::string outcome = AsSecondInstance(message_box::idYes, [&](Instance& second) {
        std::string result = std::to_string(second.doc.OnOpenDocument(path));
        result += std::to_string(second.doc.IsReadOnly());
        AddPart(second.doc);
        // Saving over the file asks for a place; the file itself is refused there.
        second.app.chosenPath = path;
        result += " over:" + std::to_string(second.doc.DoSave(second.doc.GetPathName()));
        second.app.chosenPath = elsewhere;
        result += " elsewhere:" + std::to_string(second.doc.DoSave(second.doc.GetPathName()));
        result += std::to_string(second.doc.IsReadOnly()) + " " + second.doc.GetPathName().filename().string();
        return result;
    });
    EXPECT_EQ(outcome, "11 over:0 elsewhere:10 copy.kd5"
                       " | card.kd5 は別のカドリで開かれています。\n読み取り専用で開きますか？"
                       " | card.kd5 は別のカドリで開かれているため、保存できません。");
    EXPECT_EQ(test_support::ReadFile(path), original);

    CKadri7Doc copy;
    ASSERT_EQ(copy.OnOpenDocument(elsewhere), 1);
    EXPECT_EQ(PartCount(copy), 1);
    // The first instance still saves its file without a question.
    AddPart(first.doc);
    EXPECT_EQ(first.doc.DoSave(first.doc.GetPathName()), 1);
    CKadri7Doc saved;
    ASSERT_EQ(saved.OnOpenDocument(path), 1);
    EXPECT_EQ(PartCount(saved), 1);
}

TEST_F(DocumentLockTest, DecliningReadOnlyLeavesTheSecondInstanceAsItWas)
{
    Instance first;
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    const std::string outcome = AsSecondInstance(message_box::idNo, [&](Instance& second) {
        const int32_t opened = second.doc.OnOpenDocument(path);
        return std::to_string(opened) + " [" + second.doc.GetPathName().string() + "]";
    });
    EXPECT_EQ(outcome, "0 [] | card.kd5 は別のカドリで開かれています。\n読み取り専用で開きますか？");
}

TEST_F(DocumentLockTest, LockGoesWithTheFile)
{
    Instance first;
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    // Opening its own file again is no second instance.
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    const auto openedBySecond = [&] {
        return AsSecondInstance(message_box::idNo, [&](Instance& second) {
            const int32_t opened = second.doc.OnOpenDocument(path);
            return std::to_string(opened) + std::to_string(second.doc.IsReadOnly());
        });
    };
    // Saved under another name, the document holds that file's lock only.
    first.app.chosenPath = elsewhere;
    ASSERT_EQ(first.doc.DoSave({}, 1), 1);
    EXPECT_EQ(openedBySecond(), "10");
    EXPECT_TRUE(fs::exists(DocumentLock::LockFileOf(elsewhere)));
    first.doc.OnNewDocument();
    EXPECT_FALSE(fs::exists(DocumentLock::LockFileOf(elsewhere)));

    // An instance that ended without letting go (a crash) holds nothing.
    ASSERT_EQ(test_support::RunInChild([&] {
                  auto* crashed = new Instance;
                  return std::to_string(crashed->doc.OnOpenDocument(path));
              }).outcome,
              "1");
    EXPECT_TRUE(fs::exists(DocumentLock::LockFileOf(path)));
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    EXPECT_EQ(first.doc.IsReadOnly(), 0);
}

TEST_F(DocumentLockTest, FileChangedOnDiskIsOverwrittenOnlyWhenTheUserAgrees)
{
    Instance first;
    ASSERT_EQ(first.doc.OnOpenDocument(path), 1);
    AddPart(first.doc);
    // Another program writes the file meanwhile.
    const std::vector<uint8_t> theirs(original.begin(), original.end() - 1);
    ASSERT_TRUE(WriteFileAtomically(path, theirs));
    const std::string question = "card.kd5 は、読み込んだ後に変更されています。\n上書きしますか？";
    {
        MessageLog log(message_box::idNo);
        EXPECT_EQ(first.doc.DoSave(path), 0);
        EXPECT_EQ(log.texts, std::vector<std::string>{question});
        EXPECT_EQ(test_support::ReadFile(path), theirs);
        EXPECT_EQ(first.doc.IsModified(), 1);
    }
    {
        MessageLog log(message_box::idYes);
        EXPECT_EQ(first.doc.DoSave(path), 1);
        EXPECT_EQ(log.texts, std::vector<std::string>{question});
    }
    // Its own save is no change of someone else's.
    AddPart(first.doc);
    EXPECT_EQ(first.doc.DoSave(path), 1);
    CKadri7Doc saved;
    ASSERT_EQ(saved.OnOpenDocument(path), 1);
    EXPECT_EQ(PartCount(saved), 2);
}

} // namespace
