#pragma once
// A shell that answers the application's windows from scripts, a person
// store with chosen answers, a copy of the program data to damage, and
// document files with previews, shared by the application tests.
#include "app/document/Kadri7Doc.h"
#include "app/startup/AppShell.h"
#include "app/startup/ShellCommand.h"
#include "app/startup/PersonData.h"
#include "paper/FormLoader.h"
#include "paper/SelectFormLogic.h"
#include "tests/document/DocumentTestSupport.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app_test {

// Records what the application asks of its windows, in order, and answers
// the start guide and the open dialog from queues (an empty queue leaves).
class FakeShell : public AppShell {
public:
    void ShowSplash() override { Log("ShowSplash"); }
    void CloseSplash() override { Log("CloseSplash"); }
    std::optional<StartGuideChoice> RunStartGuide(int32_t openFileMode) override
    {
        Log("RunStartGuide(" + std::to_string(openFileMode) + ")");
        if (guideChoices.empty())
            return std::nullopt;
        const auto choice = guideChoices.front();
        guideChoices.pop_front();
        return choice;
    }
    std::optional<OpenFileChoice> BrowseDocumentFile(const std::filesystem::path& folder) override
    {
        Log("BrowseDocumentFile");
        browseFolder = folder;
        if (openChoices.empty())
            return std::nullopt;
        const auto choice = openChoices.front();
        openChoices.pop_front();
        return choice;
    }
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path&, const std::string&,
                                                        const std::string&, const std::filesystem::path&) override
    {
        return std::nullopt;
    }
    int32_t RunPersonEditor(PersonData&, int32_t) override { return Log("RunPersonEditor"), editorResult; }
    int32_t RunPersonChooser(PersonData&, int32_t) override { return Log("RunPersonChooser"), chooserResult; }
    // The paper dialog answered with OK on what it opens on.
    int32_t RunPaperSelection(SelectFormLogic& choice) override
    {
        Log("RunPaperSelection");
        if (!LoadStandardForms(choice.Records()))
            return 0;
        choice.OnInitDialog();
        return choice.OnOK() ? 1 : 0;
    }
    void CreateMainWindow(CKadri7Doc&) override { Log("CreateMainWindow"); mainWindow = true; }
    bool HasMainWindow() const override { return mainWindow; }
    void ShowMainWindow() override { Log("ShowMainWindow"); }
    void SetMainWindowTitle(const std::string& text) override { title = cp932::ToUtf8(text); }
    void DocumentReplaced() override { Log("DocumentReplaced"); }
    int32_t IsFrontSideShown() const override { return front; }
    void SwitchSide() override { Log("SwitchSide"); front = !front; }
    int32_t PrintDocument(CKadri7Doc&, const ShellCommand& command) override
    {
        Log("PrintDocument(" + command.printer + ")");
        return printResult;
    }

    void Log(const std::string& call) { calls.push_back(call); }
    bool Called(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::deque<StartGuideChoice> guideChoices;
    std::deque<OpenFileChoice> openChoices;
    std::vector<std::string> calls;
    std::filesystem::path browseFolder;
    std::string title;
    int32_t editorResult = 0;
    int32_t printResult = 1;
    int32_t chooserResult = 1;
    int32_t front = 1;
    bool mainWindow = false;
};

// The guide's choice of a design: without person data, or with persons.
inline StartGuideChoice DesignWithoutPersons() { return {1, 0, 1, 1}; }
inline StartGuideChoice DesignOnePersonSame() { return {0, 0, 1, 0}; }
inline StartGuideChoice OpenAFile() { return {2, 0, 1, 0}; }

class FakePersons : public PersonData {
public:
    void SetUserDataFolder(const std::filesystem::path&) override {}
    void RemoveAll() override { ++removals; }
    int32_t Load(const std::optional<std::filesystem::path>&) override { ++loads; return loadResult; }
    int32_t Save(const std::optional<std::filesystem::path>&) override { ++saves; return saveResult; }
    int32_t SaveChangedMarks() override { return 1; }
    int32_t GetCount() const override { return count; }
    int32_t FindCurrent() const override { return current; }
    int32_t IsSelected(int32_t n) const override { return n == selected; }

    int32_t loadResult = 1, saveResult = 1, count = 0, current = -1, selected = -1;
    int32_t removals = 0, loads = 0, saves = 0;
};

using doc_test::Picture;
using Messages = doc_test::MessageLog;

// A copy of the program data in a fresh folder that the program reads
// while the object lives; the user data folder is emptied.
class DataCopy {
public:
    explicit DataCopy(const std::string& name) : m_folder(test_support::FreshFolder("data-" + name))
    {
        std::filesystem::copy(KADRI_DATA_DIR, m_folder, std::filesystem::copy_options::recursive);
        ProgramFolders::SetProgramDataFolder(m_folder);
        std::filesystem::remove_all(ProgramFolders::UserDataFolder());
    }
    ~DataCopy() { ProgramFolders::SetProgramDataFolder({}); }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
}

// The head of a document file: banner, version and (for versions with a
// preview block) the preview kind and its pictures, then what follows.
inline std::vector<uint8_t> DocumentHead(int32_t version, int32_t kind, CDIB* front, CDIB* back,
                                         const std::vector<uint8_t>& rest = {})
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "head.kd5");
    std::vector<uint8_t> banner(CKadri7Doc::kBannerSize, 0);
    const std::string text = CKadri7Doc::Banner();
    std::copy(text.begin(), text.end(), banner.begin());
    ar.WriteBytes(banner.data(), banner.size());
    ar << version;
    if (version != 0x300) {
        ar << kind;
        if (kind == 1)
            front->Serialize(ar);
        if (kind == 2 || kind == 3)
            front->SerializeCompressed(ar);
        if (kind == 3)
            back->SerializeCompressed(ar);
    }
    ar.WriteBytes(rest.data(), rest.size());
    std::vector<uint8_t> bytes = stream.TakeBytes();
    return bytes;
}

} // namespace app_test
