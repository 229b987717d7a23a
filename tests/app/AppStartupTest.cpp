// The application's start-up with its windows answered by a fake shell:
// the order of the steps, new designs and opened files, the command line,
// and start-ups with the data files missing or damaged.
#include "AppTestSupport.h"

#include "resources/AppStrings.h"
#include "app/startup/DocumentOpening.h"
#include "app/startup/Kadri7App.h"
#include "app/startup/ProfileStorePersonData.h"
#include "app/document/Kadri7Doc.h"
#include "app/files/RecentFileList.h"
#include "framework/dc/FontFaceList.h"
#include "platform/core/Cp932.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "app/startup/ShellCommand.h"
#include "platform/core/FileLock.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/Profile.h"
#include "platform/core/UserDataLock.h"
#include "app/ui/ColorPalette.h"
#include "app/document/DocumentLock.h"
#include "app/startup/DocumentRelease.h"
#include "app/startup/WindowlessMessages.h"
#include "platform/ui/SafeAnswer.h"
#include "platform/core/PathText.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace app_test;

namespace {
constexpr const char* kNotKadri = "カドリのファイルでないか、ファイルが壊れています。";
constexpr const char* kCannotReadPaper = "用紙情報が読み込めませんでした。";

// A message of ours naming a path, as the user reads it.
std::string TextNaming(uint32_t id, const std::filesystem::path& path)
{
    return cp932::ToUtf8(string_table::LoadWith(id, cp932::FromUtf8(path.string())));
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

// A profile of its own for each test: an empty profile is a first run.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto folder = test_support::FreshFolder("app-profile");
        Profile::SetLocations(folder / "user.ini", folder / "machine.ini");
    }

    // A document of the default paper with one red card, saved with a preview.
    std::filesystem::path SaveSampleDocument(const std::string& name)
    {
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        CKadri7App app(shell, std::make_unique<FakePersons>());
        EXPECT_EQ(app.InitInstance({}), 1);
        const auto file = test_support::FreshFolder("app-documents") / name;
        EXPECT_EQ(app.GetDocument()->DoSave(file), 1);
        return file;
    }

    std::unique_ptr<CKadri7App> Start(FakeShell& shell, const ShellCommand& command, int32_t expected = 1,
                                      std::unique_ptr<PersonData> persons = std::make_unique<FakePersons>())
    {
        auto app = std::make_unique<CKadri7App>(shell, std::move(persons));
        EXPECT_EQ(app->InitInstance(command), expected);
        return app;
    }
};
} // namespace

TEST_F(AppStartupTest, FirstRunShowsSplashThenGuideAndANewDesignOnTheDefaultPaper)
{
    const DataCopy data("first-run");
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    auto persons = std::make_unique<FakePersons>();
    FakePersons& store = *persons;
    const auto app = Start(shell, {}, 1, std::move(persons));
    const std::vector<std::string> expected = {"ShowSplash",        "CloseSplash",      "RunStartGuide(1)",
                                               "RunPaperSelection", "CreateMainWindow", "DocumentReplaced",
                                               "ShowMainWindow"};
    EXPECT_EQ(shell.calls, expected);
    const CKadri7Doc& doc = *app->GetDocument();
    EXPECT_EQ(cp932::ToUtf8(doc.Paper().CompanyName), "ヒサゴ");
    EXPECT_EQ(cp932::ToUtf8(doc.Paper().ProductName).rfind("BM101S", 0), 0u);
    EXPECT_EQ(doc.GetCardCount(), 1);
    EXPECT_EQ(doc.Merge().dataMerge, 0);
    EXPECT_EQ(shell.title, "無題 - カドリTenra5");
    EXPECT_EQ(app->IsStarted(), 1);
    EXPECT_EQ(store.removals, 1);
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(app->Captions()[0], Sjis("ファイル"));
    // The folders exist; the documents folder is the open dialog's start.
    EXPECT_TRUE(std::filesystem::is_directory(app->Folders().userData));
    EXPECT_TRUE(std::filesystem::is_directory(app->Folders().documents));
    EXPECT_EQ(app->Folders().documents.filename(), "カドリTenra5");
    EXPECT_EQ(app->Folders().program, data.Folder());
}

TEST_F(AppStartupTest, LeavingTheGuideEndsBeforeAnyWindow)
{
    FakeShell shell;
    const auto app = Start(shell, {}, 0);
    EXPECT_FALSE(shell.mainWindow);
    EXPECT_EQ(app->GetFailureExitCode(), 0);
    EXPECT_FALSE(shell.Called("ShowMainWindow"));
}

TEST_F(AppStartupTest, CommandLineOpensDocumentsAndRefusesOtherFilesBeforeReading)
{
    const std::filesystem::path file = SaveSampleDocument("sample.kd5");
    {
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({file.string()}));
        EXPECT_FALSE(shell.Called("RunStartGuide(1)"));
        EXPECT_TRUE(shell.Called("ShowMainWindow"));
        EXPECT_EQ(shell.title, "sample.kd5 - カドリTenra5");
        EXPECT_EQ(app->GetDocument()->GetPathName(), file);
        EXPECT_EQ(app->IsOpenedFromShell(), 0);
    }
    // A text file, even one holding a document, is refused by its name.
    const auto notes = file.parent_path() / "notes.txt";
    std::filesystem::copy_file(file, notes, std::filesystem::copy_options::overwrite_existing);
    for (const std::filesystem::path& refused : {notes, file.parent_path() / "missing.txt"}) {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({refused.string()}), 0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{kNotKadri});
        EXPECT_FALSE(shell.mainWindow);
        EXPECT_EQ(app->GetFailureExitCode(), 1);
    }
    // A missing document: the reader's message, and the end.
    {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({(file.parent_path() / "gone.kd5").string()}), 0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{(file.parent_path() / "gone.kd5").string() +
                                                           " を開くことに失敗しました。\nファイルまたはフォルダがありません。"});
        EXPECT_FALSE(shell.mainWindow);
    }
    // Printing from the command line reads the file, prints it without the
    // main window and ends; a print that fails ends with exit code 1.
    {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({"/pt", file.string(), "PDF", "drv", "out.pdf"}), 0);
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_FALSE(shell.mainWindow);
        EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "PrintDocument(PDF)"), shell.calls.end());
        EXPECT_EQ(app->GetFailureExitCode(), 0);
    }
    {
        Messages messages;
        FakeShell failing;
        failing.printResult = 0;
        EXPECT_EQ(Start(failing, ShellCommand::Parse({"/p", file.string()}), 0)->GetFailureExitCode(), 1);
        EXPECT_EQ(messages.texts, std::vector<std::string>{file.string() + " を印刷できませんでした。"});
    }
}

TEST_F(AppStartupTest, FoldersFifosAndMissingNamesAreRefusedAtOnceWithTheirOwnMessages)
{
    const std::filesystem::path file = SaveSampleDocument("sample.kd5");
    const std::filesystem::path folder = file.parent_path();
    const std::filesystem::path pipe = folder / "pipe.kd5";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "x.kd5");
    {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({(folder / "x.kd5").string()}), 0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{TextNaming(own_string::kOpenedFolder, folder / "x.kd5")});
        EXPECT_FALSE(shell.mainWindow);
    }
    // Printing names no file: it is missing, not damaged.
    for (const char* flag : {"/p", "/pt"}) {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({flag}), 0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{string_table::LoadUtf8(own_string::kNoFileToPrint)});
        EXPECT_EQ(app->GetFailureExitCode(), 1);
    }
    // A FIFO would hold the start before any window for ever.
    const test_support::ChildRun shellRun = test_support::RunInChildUnlessHung([&] {
        Messages messages;
        FakeShell shell;
        const auto app = Start(shell, ShellCommand::Parse({pipe.string()}), 0);
        return Joined(messages.texts) + (shell.mainWindow ? " window" : " no window");
    });
    EXPECT_EQ(shellRun.outcome, TextNaming(own_string::kNotARegularFile, pipe) + " no window");
    // Through the open dialog, the open alone.
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    const auto app = Start(shell, {});
    const test_support::ChildRun dialogRun = test_support::RunInChildUnlessHung([&] {
        Messages messages;
        shell.openChoices = {OpenFileChoice{pipe, 1}};
        app->OnFileOpen();
        return Joined(messages.texts) + (app->GetDocument()->GetPathName().empty() ? " kept" : " replaced");
    });
    EXPECT_EQ(dialogRun.outcome, TextNaming(own_string::kNotARegularFile, pipe) + " kept");
}

namespace {
// What a print from the command line writes on standard error, without
// windows, and its exit code.
struct WindowlessPrint {
    std::string errors;
    int32_t exitCode = 0;
    bool printed = false;
};

WindowlessPrint PrintWithoutWindows(const std::vector<std::string>& arguments)
{
    std::ostringstream errors;
    WindowlessPrint run;
    {
        const WindowlessMessages windowless(errors);
        FakeShell shell;
        CKadri7App app(shell, std::make_unique<FakePersons>());
        EXPECT_EQ(app.InitInstance(ShellCommand::Parse(arguments)), 0);
        run.exitCode = app.GetFailureExitCode();
        run.printed = shell.Called("PrintDocument(PDF)");
        app.ExitInstance();
    }
    run.errors = errors.str();
    return run;
}

// Drops the rights that let the super-user read any file, for a child process.
bool DropFileReadingRights()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace

TEST_F(AppStartupTest, FailedPrintsFromTheCommandLineNameTheFileAndTheCauseOnStandardError)
{
    const std::filesystem::path folder = SaveSampleDocument("sample.kd5").parent_path();
    const std::filesystem::path loop = folder / "loop.kd5";
    std::filesystem::create_symlink(loop, loop);
    const std::filesystem::path locked = folder / "locked.kd5";
    ASSERT_TRUE(WriteFileAtomically(locked, {'x'}));
    ::chmod(locked.c_str(), 0);
    const std::filesystem::path damaged = folder / cp932::FromUtf8("壊れた名刺.kd5");
    ASSERT_TRUE(WriteFileAtomically(damaged, std::vector<uint8_t>(100, 0)));
    std::filesystem::create_directory(folder / "folder.kd5");
    struct Case {
        std::filesystem::path file;
        std::string cause;
    };
    const Case cases[] = {
        {folder / "gone.kd5", "を開くことに失敗しました。\nファイルまたはフォルダがありません。"},
        {locked, "を開くことに失敗しました。\nアクセスが許可されていません。"},
        {loop, "を開くことに失敗しました。\nシンボリックリンクが多すぎます"},
        {folder / "folder.kd5", "はフォルダです。"},
        {damaged, "予期しないファイル形式です。"},
        {folder / "notes.txt", kNotKadri},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        for (const char* flag : {"/p", "/pt"}) {
            const std::string outcome = test_support::RunInChildUnlessHung([&] {
                                            if (!DropFileReadingRights())
                                                return std::string("rights kept");
                                            const WindowlessPrint run = PrintWithoutWindows({flag, c.file.string(), "PDF", "drv", "out.pdf"});
                                            return std::to_string(run.exitCode) + (run.printed ? " printed\n" : "\n") + run.errors;
                                        }).outcome;
            EXPECT_TRUE(outcome.starts_with("1\n")) << outcome;
            EXPECT_NE(outcome.find(c.cause), std::string::npos) << outcome;
            // The last line names the document as the command named it.
            EXPECT_TRUE(outcome.ends_with(cp932::ToUtf8(path_text::ToCp932(c.file)) + " を印刷できませんでした。\n"))
                << outcome;
        }
    }
}

TEST_F(AppStartupTest, ADocumentOpenInAnotherCopyIsPrintedReadOnlyAndTheAnswerIsTold)
{
    const std::filesystem::path file = SaveSampleDocument("sample.kd5");
    FileLock other(DocumentLock::LockFileOf(file));
    ASSERT_EQ(other.Take(), FileLock::Result::taken);
    const std::string outcome = test_support::RunInChildUnlessHung([&] {
                                    const WindowlessPrint run = PrintWithoutWindows({"/pt", file.string(), "PDF", "drv", "out.pdf"});
                                    return std::to_string(run.exitCode) + (run.printed ? " printed\n" : "\n") + run.errors;
                                }).outcome;
    EXPECT_EQ(outcome, "0 printed\nsample.kd5 は別のカドリで開かれています。\n読み取り専用で開きますか？\n"
                       "（コマンドラインからの印刷のため、「はい」と答えました。）\n");
}

TEST_F(AppStartupTest, WithoutWindowsQuestionsTakeTheirSafeAnswerAndSaySo)
{
    struct Case {
        uint32_t style;
        int32_t answer;
        std::string told;
    };
    const Case cases[] = {
        {message_box::ok | message_box::iconStop, message_box::idOk, ""},
        {message_box::ok | message_box::iconInformation | message_box::kYesIsSafe, message_box::idOk, ""},
        {message_box::yesNo, message_box::idNo, "いいえ"},
        {message_box::yesNoCancel, message_box::idCancel, "キャンセル"},
        {message_box::okCancel, message_box::idCancel, "キャンセル"},
        {message_box::retryCancel, message_box::idCancel, "キャンセル"},
        {message_box::abortRetryIgnore, message_box::idAbort, "中止"},
        {message_box::yesNo | message_box::iconQuestion | message_box::kYesIsSafe, message_box::idYes, "はい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        std::ostringstream errors;
        const WindowlessMessages windowless(errors);
        EXPECT_EQ(message_box::Show(cp932::FromUtf8("質問？"), c.style), c.answer);
        EXPECT_EQ(errors.str(), "質問？\n" + (c.told.empty() ? std::string()
                                                             : "（コマンドラインからの印刷のため、「" + c.told +
                                                                   "」と答えました。）\n"));
    }
}

TEST_F(AppStartupTest, ARelativePathOnTheCommandLineSavesOverTheFileItOpened)
{
    const std::filesystem::path saved = SaveSampleDocument("sample.kd5");
    const std::filesystem::path started = test_support::FreshFolder("app-started-in");
    const std::filesystem::path elsewhere = test_support::FreshFolder("app-moved-to");
    const std::string name = cp932::FromUtf8("名刺①.kd5"); // CP932 bytes, not UTF-8
    std::filesystem::create_directory(started / "sub");
    std::filesystem::create_directory(elsewhere / "sub");
    const std::filesystem::path file = started / "sub" / name;
    std::filesystem::copy_file(saved, file);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(started);
    FakeShell shell;
    const auto app = Start(shell, ShellCommand::Parse({"sub/" + name}));
    // The working folder changes while the document is open.
    std::filesystem::current_path(elsewhere);
    CKadri7Doc& document = *app->GetDocument();
    EXPECT_EQ(document.GetPathName(), file);
    document.SetModifiedFlag(1);
    struct stat old {};
    ::stat(file.c_str(), &old);
    EXPECT_EQ(document_release::DoFileSave(document), 1);
    std::filesystem::current_path(before);
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino) << "saved over the opened file";
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "sub" / name));
    EXPECT_EQ(document.IsModified(), 0);
}

TEST_F(AppStartupTest, ADocumentWhoseNameIsNotUtf8OpensFromTheCommandLine)
{
    const std::filesystem::path saved = SaveSampleDocument("sample.kd5");
    // "名刺" in CP932: bytes that are no UTF-8.
    const std::string name = "\x96\xBC\x8E\x68.kd5";
    const std::filesystem::path file = saved.parent_path() / name;
    std::filesystem::rename(saved, file);
    const std::string argument = file.string();
    const char* argv[] = {"kadri", argument.c_str()};
    const std::vector<std::string> arguments = CommandLineArguments(2, argv);
    EXPECT_EQ(arguments, std::vector<std::string>{argument});
    Messages messages;
    FakeShell shell;
    const auto app = Start(shell, ShellCommand::Parse(arguments));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(app->GetDocument()->GetPathName(), file);
    EXPECT_TRUE(shell.Called("ShowMainWindow"));
}

TEST_F(AppStartupTest, AnUnreadablePaletteIsKeptAsideOrNeverWrittenOver)
{
    const DataCopy data("palette");
    // One byte short: the built-in palette is used, the bytes are kept aside.
    const std::vector<uint8_t> damaged(kPaletteBytes - 1, 0x42);
    WriteBytes(DefaultPaletteFile(), damaged);
    std::filesystem::path aside = DefaultPaletteFile();
    aside += ".bad";
    {
        Messages messages;
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        const auto app = Start(shell, {});
        EXPECT_EQ(messages.texts, std::vector<std::string>{TextNaming(own_string::kPaletteSetAside, aside)});
        EXPECT_EQ(PaletteColour(3), 0x606060u);
        app->ExitInstance();
    }
    EXPECT_EQ(test_support::ReadFile(aside), damaged);
    EXPECT_EQ(std::filesystem::file_size(DefaultPaletteFile()), kPaletteBytes);

    // A FIFO cannot be kept aside: it is left as it is, also at exit.
    std::filesystem::remove(DefaultPaletteFile());
    ASSERT_EQ(::mkfifo(DefaultPaletteFile().c_str(), 0600), 0);
    const test_support::ChildRun run = test_support::RunInChildUnlessHung([&] {
        Messages messages;
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        const auto app = Start(shell, {});
        app->ExitInstance();
        return Joined(messages.texts) + (std::filesystem::is_fifo(DefaultPaletteFile()) ? " fifo" : " replaced");
    });
    EXPECT_EQ(run.outcome, TextNaming(own_string::kPaletteLeftAsIs, DefaultPaletteFile()) + " fifo");
}

TEST_F(AppStartupTest, ADamagedPersonFileThatCannotBeKeptAsideIsNeverSavedOver)
{
    const DataCopy data("person-read-only");
    const std::filesystem::path file = ProgramFolders::UserDataFolder() / "KADRI.PFD";
    CProfileStore written;
    for (const char* name : {"一郎", "二郎"}) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis(name));
        written.AddRecord(std::move(person));
    }
    std::vector<uint8_t> damaged = written.ToBytes();
    damaged.resize(damaged.size() - 5);
    WriteBytes(file, damaged);
    // Every name a copy could take is taken.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? ".bad" : "." + std::to_string(n) + ".bad";
        WriteBytes(aside, {});
    }
    Messages messages;
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    shell.editorResult = 1;
    auto persons = std::make_unique<ProfileStorePersonData>();
    const ProfileStorePersonData& store = *persons;
    const auto app = Start(shell, {}, 1, std::move(persons));
    EXPECT_EQ(messages.texts, std::vector<std::string>{TextNaming(own_string::kPersonFileReadOnly, file)});
    EXPECT_EQ(store.GetCount(), 1) << "the complete record before the damage";
    messages.texts.clear();
    EXPECT_EQ(app->EditPersonData(), 1);
    EXPECT_EQ(messages.texts, std::vector<std::string>{string_table::LoadUtf8(app_string::kCannotSavePersonData)});
    EXPECT_EQ(test_support::ReadFile(file), damaged);
}

namespace {
// What is at path: a folder, or a file of its size whose bytes are head
// followed by zeros or not (read in pieces: the file may be larger than
// memory).
std::string FileState(const std::filesystem::path& path, const std::vector<uint8_t>& head)
{
    if (std::filesystem::is_directory(path))
        return "folder";
    std::ifstream in(path, std::ios::binary);
    std::vector<char> piece(std::max<std::size_t>(head.size(), 1 << 20));
    const std::vector<char> zeros(piece.size(), 0);
    bool same = in.read(piece.data(), std::streamsize(head.size())) &&
                std::memcmp(piece.data(), head.data(), head.size()) == 0;
    uint64_t size = uint64_t(in.gcount());
    while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0) {
        same = same && std::memcmp(piece.data(), zeros.data(), std::size_t(in.gcount())) == 0;
        size += uint64_t(in.gcount());
    }
    return std::to_string(size) + (same ? " bytes as written" : " bytes changed");
}
} // namespace

// A person file that exists but cannot be read is told at start with its
// name and the cause, and nothing is saved over it: neither the edit after
// the start nor the marks at exit reach it, and it keeps every byte. The
// runs are in a child without the rights that let the super-user read any
// file, so that they are the same for root and for a user.
TEST_F(AppStartupTest, APersonFileThatCannotBeReadIsToldAndNeverSavedOver)
{
    const DataCopy data("person-unreadable");
    const std::filesystem::path file = ProgramFolders::UserDataFolder() / "KADRI.PFD";
    const std::string name = cp932::ToUtf8(path_text::ToCp932(file));
    CProfileStore written;
    for (const char* person : {"一郎", "二郎"}) {
        auto record = std::make_unique<PROFILE_RECORD>();
        record->SetName(0, 0, Sjis(person));
        written.AddRecord(std::move(record));
    }
    const std::vector<uint8_t> persons = written.ToBytes();
    struct Case {
        const char* what;
        std::function<void()> make;
        mode_t mode; // for the run; 0 leaves it
        std::string cause; // the head of the message
    };
    const Case cases[] = {
        {"no read permission", [&] { WriteBytes(file, persons); }, 0200,
         name + " を開くことに失敗しました。\nアクセスが許可されていません。"},
        {"larger than any person file the program writes",
         [&] {
             WriteBytes(file, persons);
             std::filesystem::resize_file(file, file_bound::kCardData + 1);
         },
         0, name + " は、カドリが扱える大きさを超えているため、開けません。"},
        {"a folder", [&] { std::filesystem::create_directories(file); }, 0,
         name + " を開くことに失敗しました。\nフォルダです。"},
    };
    std::string consequence = string_table::LoadUtf8(own_string::kPersonFileUnreadable);
    consequence.erase(0, consequence.find("%1") + 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.make();
        const std::string before = FileState(file, persons);
        if (c.mode) {
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        const std::string outcome = test_support::RunInChildUnlessHung([&] {
                                        if (!DropFileReadingRights())
                                            return std::string("rights kept");
                                        Messages messages;
                                        FakeShell shell;
                                        shell.guideChoices = {DesignWithoutPersons()};
                                        shell.editorResult = 1;
                                        auto live = std::make_unique<ProfileStorePersonData>();
                                        CProfileStore& store = live->Store();
                                        const auto app = Start(shell, {}, 1, std::move(live));
                                        const std::string count = std::to_string(store.GetCount());
                                        // The editor adds a chosen person: the marks changed for the exit too.
                                        auto person = std::make_unique<PROFILE_RECORD>();
                                        person->SetName(0, 0, Sjis("三郎"));
                                        person->flags = PROFILE_RECORD::kSelected;
                                        store.AddRecord(std::move(person));
                                        app->EditPersonData();
                                        app->ExitInstance();
                                        return count + " persons|" + Joined(messages.texts);
                                    }).outcome;
        EXPECT_EQ(outcome, "0 persons|" + c.cause + consequence + "|" +
                               string_table::LoadUtf8(app_string::kCannotSavePersonData));
        if (c.mode)
            ::chmod(file.c_str(), 0644);
        EXPECT_EQ(FileState(file, persons), before);
    }
    // A missing file is the first start: nothing is told, the persons are saved.
    std::filesystem::remove_all(file);
    Messages messages;
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    shell.editorResult = 1;
    auto live = std::make_unique<ProfileStorePersonData>();
    ProfileStorePersonData& personData = *live;
    const auto app = Start(shell, {}, 1, std::move(live));
    personData.Store().CopyFrom(written);
    EXPECT_EQ(app->EditPersonData(), 1);
    EXPECT_TRUE(messages.texts.empty()) << Joined(messages.texts);
    EXPECT_EQ(test_support::ReadFile(file), persons);
    // A restore puts a readable file in the place of one that could not be
    // read and loads it again (as the restore command does): saving is back.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    personData.RemoveAll();
    EXPECT_EQ(personData.Load(std::nullopt), 0);
    EXPECT_EQ(personData.Save(std::nullopt), 0);
    std::filesystem::remove(file);
    WriteBytes(file, persons);
    personData.RemoveAll();
    EXPECT_EQ(personData.Load(std::nullopt), 1);
    EXPECT_EQ(personData.Save(std::nullopt), 1);
    EXPECT_EQ(messages.texts.size(), 1u) << "the folder's message alone";
}

// The print marks set in a run are in the card-data file for the next one:
// the exit writes them when they changed, and only then; a second instance
// (a child while this process holds the lock) leaves the file alone.
TEST_F(AppStartupTest, ChosenPersonsAreWrittenAtExitWhenTheyChanged)
{
    const DataCopy data("person-marks");
    const std::filesystem::path file = ProgramFolders::UserDataFolder() / "KADRI.PFD";
    CProfileStore written;
    for (const char* name : {"一郎", "二郎", "三郎", "四郎"}) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis(name));
        written.AddRecord(std::move(person));
    }
    WriteBytes(file, written.ToBytes());
    const auto runMarking = [&](const std::vector<int32_t>& chosen) {
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        auto persons = std::make_unique<ProfileStorePersonData>();
        CProfileStore& store = persons->Store();
        const auto app = Start(shell, {}, 1, std::move(persons));
        store.SetSelected(-1, 0, 0);
        for (const int32_t n : chosen)
            store.SetSelected(n, 1, 0);
        app->ExitInstance();
    };
    const auto marksOnFile = [&] {
        CProfileStore read;
        EXPECT_EQ(read.Load(file), CProfileStore::LoadResult::loaded);
        std::vector<int32_t> chosen;
        for (int32_t n = 0; n < read.GetCount(); ++n)
            if (read.IsSelected(n))
                chosen.push_back(n);
        return chosen;
    };

    runMarking({0, 2, 3});
    EXPECT_EQ(marksOnFile(), (std::vector<int32_t>{0, 2, 3}));
    ASSERT_EQ(test_support::ReadFile(file)[38], 1) << "bit 0 of the first record's flags";

    // The same marks again: the file is not written.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = std::filesystem::last_write_time(file);
    runMarking({0, 2, 3});
    EXPECT_EQ(std::filesystem::last_write_time(file), before);

    // A second instance changes nothing on the disc.
    {
        FileLock first(user_data_lock::LockFileOf(ProgramFolders::UserDataFolder()));
        ASSERT_EQ(first.Take(), FileLock::Result::taken);
        const std::string second = test_support::RunInChild([&] {
                                        Messages messages;
                                        runMarking({1});
                                        return std::string("ended");
                                    }).outcome;
        EXPECT_EQ(second, "ended");
        EXPECT_EQ(marksOnFile(), (std::vector<int32_t>{0, 2, 3}));
    }
    runMarking({});
    EXPECT_TRUE(marksOnFile().empty());
}

TEST_F(AppStartupTest, FilesOpenedLaterReachTheReaderAndTheSideIsHandedOver)
{
    const std::filesystem::path file = SaveSampleDocument("sides.kd5");
    // A hand-over left armed by an earlier run is cleared at start.
    ToBackHandOver::Arm(Profile::User(), 0);
    FakeShell shell;
    shell.guideChoices = {OpenAFile(), OpenAFile()};
    shell.openChoices = {OpenFileChoice{}, OpenFileChoice{file, 0}};
    Profile::User().WriteString("Config", "DefaultFolder", cp932::FromUtf8(file.parent_path().string()));
    const auto app = Start(shell, {});
    // The first dialog was cancelled: the guide came back.
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "RunStartGuide(1)"), 2);
    EXPECT_EQ(shell.browseFolder, file.parent_path());
    EXPECT_EQ(app->GetDocument()->GetPathName(), file);
    // The back side was chosen ("ToBack" 0): the window switched to it.
    EXPECT_TRUE(shell.Called("SwitchSide"));
    EXPECT_EQ(Profile::User().GetInt("Config", "ToBackEnable", 1), 0);

    // Through the menu a text file is not refused by name: the reader says what it is.
    const auto notes = file.parent_path() / "menu.txt";
    WriteBytes(notes, {'h', 'e', 'l', 'l', 'o'});
    Messages messages;
    shell.openChoices = {OpenFileChoice{notes, 1}};
    app->OnFileOpen();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0], kNotKadri);
    EXPECT_EQ(app->GetDocument()->GetPathName(), file);
}

TEST_F(AppStartupTest, StartWithAnArmedHandOverDoesNotSwitchTheNextOpen)
{
    const std::filesystem::path file = SaveSampleDocument("armed.kd5");
    ToBackHandOver::Arm(Profile::User(), 0);
    FakeShell shell;
    const auto app = Start(shell, ShellCommand::Parse({file.string()}));
    EXPECT_FALSE(shell.Called("SwitchSide"));
}

TEST_F(AppStartupTest, PersonStepsOfANewDesign)
{
    const DataCopy data("persons");
    {
        // No persons: asked once whether to make them; No goes on to the design.
        Messages messages(message_box::idNo);
        FakeShell shell;
        shell.guideChoices = {DesignOnePersonSame()};
        const auto app = Start(shell, {});
        EXPECT_EQ(messages.texts, std::vector<std::string>{"名刺データが登録されていません。名刺データを作成しますか？"});
        EXPECT_FALSE(shell.Called("RunPersonEditor"));
        EXPECT_EQ(app->GetDocument()->Merge().dataMerge, 1);
    }
    {
        // Yes runs the editor; a failed save is reported and the design goes on.
        Messages messages(message_box::idYes);
        FakeShell shell;
        shell.editorResult = 1;
        shell.guideChoices = {DesignOnePersonSame()};
        auto persons = std::make_unique<FakePersons>();
        persons->saveResult = 0;
        const auto app = Start(shell, {}, 1, std::move(persons));
        EXPECT_TRUE(shell.Called("RunPersonEditor"));
        ASSERT_EQ(messages.texts.size(), 2u);
        EXPECT_EQ(messages.texts[1], "名刺データを保存できませんでした。");
    }
    {
        // Persons without a current one: the chooser; cancelled, the guide comes back.
        FakeShell shell;
        shell.chooserResult = 0;
        shell.guideChoices = {DesignOnePersonSame()};
        auto persons = std::make_unique<FakePersons>();
        persons->count = 3;
        const auto app = Start(shell, {}, 0, std::move(persons));
        EXPECT_TRUE(shell.Called("RunPersonChooser"));
        EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "RunStartGuide(1)"), 2);
    }
    {
        // One person chosen as current and one person per design: no chooser.
        FakeShell shell;
        shell.guideChoices = {DesignOnePersonSame()};
        auto persons = std::make_unique<FakePersons>();
        persons->count = 3;
        persons->current = 1;
        const auto app = Start(shell, {}, 1, std::move(persons));
        EXPECT_FALSE(shell.Called("RunPersonChooser"));
        EXPECT_EQ(app->HasCurrentPerson(), 1);
    }
}

TEST_F(AppStartupTest, NewDesignCommandRestoresTheSettingsWhenNothingIsCreated)
{
    const DataCopy data("new-design");
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    const auto app = Start(shell, {});
    const NewDocumentSettings before = app->GetNewDocumentSettings();

    // A stored default paper that the catalogue lacks: nothing is created.
    Profile::User().WriteInt("Config", "NotSelectForm", 1);
    Profile::User().WriteString("Paper", Sjis("名刺_02"), "NO-SUCH-MODEL");
    shell.guideChoices = {{0, 1, 0, 0}};
    shell.calls.clear();
    app->OnFileNew();
    EXPECT_EQ(shell.calls, std::vector<std::string>{"RunStartGuide(0)"});
    EXPECT_EQ(app->GetNewDocumentSettings().severalPersons, before.severalPersons);
    EXPECT_EQ(app->GetNewDocumentSettings().withoutPersonData, before.withoutPersonData);

    // With the paper found, the new document takes the guide's choice.
    Profile::User().Remove("Paper", Sjis("名刺_02"));
    shell.guideChoices = {{0, 0, 0, 1}};
    app->OnFileNew();
    EXPECT_EQ(app->GetDocument()->GetOneCardPerBlock(), 0);
    EXPECT_EQ(app->GetDocument()->GetCardCount(), 10);
}

// A new design, an opened file and the start guide from the running program
// each ask before the modified document goes; the document stays unless the
// answer lets it go.
TEST_F(AppStartupTest, NewDesignsAndOpenedFilesAskBeforeAModifiedDocumentGoes)
{
    const std::filesystem::path file = SaveSampleDocument("replacing.kd5");
    const DataCopy data("replacing");
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    const auto app = Start(shell, {});
    CKadri7Doc& doc = *app->GetDocument();
    const std::filesystem::path kept = "/kept/design.kd5";
    const auto modify = [&] {
        doc.SetPathName(kept);
        doc.SetModifiedFlag(1);
        shell.calls.clear();
    };
    const std::string question = "無題 への変更を保存しますか？";
    const NewDocumentSettings settings = app->GetNewDocumentSettings();

    struct Road {
        const char* what;
        std::function<void()> take;
    };
    const std::vector<Road> roads = {
        {"new design",
         [&] {
             shell.guideChoices = {{0, 1, 0, 1}};
             app->OnFileNew();
         }},
        {"open", [&] {
             shell.openChoices = {OpenFileChoice{file, 0}};
             app->OnFileOpen();
         }},
        {"guide, new design",
         [&] {
             shell.guideChoices = {DesignWithoutPersons()};
             EXPECT_EQ(app->RunStartGuide(), 0);
         }},
        {"guide, open", [&] {
             shell.guideChoices = {OpenAFile()};
             shell.openChoices = {OpenFileChoice{file, 0}};
             EXPECT_EQ(app->RunStartGuide(), 0);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // Cancel, and Yes whose save-as dialog is cancelled: nothing changes.
        for (const int32_t answer : {int32_t(message_box::idCancel), int32_t(message_box::idYes)}) {
            modify();
            Messages messages(answer);
            road.take();
            EXPECT_EQ(messages.texts, std::vector<std::string>{question});
            EXPECT_EQ(doc.GetPathName(), kept);
            EXPECT_EQ(doc.IsModified(), 1);
            EXPECT_FALSE(shell.Called("DocumentReplaced"));
            EXPECT_FALSE(shell.Called("SwitchSide"));
            EXPECT_EQ(app->GetNewDocumentSettings().severalPersons, settings.severalPersons);
            EXPECT_EQ(app->GetNewDocumentSettings().withoutPersonData, settings.withoutPersonData);
            EXPECT_EQ(Profile::User().GetInt("Config", "ToBackEnable", 0), 0) << "the side was not left armed";
        }
    }
    // No: the document is replaced, by a new one or by the file.
    {
        modify();
        Messages messages(message_box::idNo);
        shell.openChoices = {OpenFileChoice{file, 1}};
        app->OnFileOpen();
        EXPECT_EQ(messages.texts, std::vector<std::string>{question});
        EXPECT_EQ(doc.GetPathName(), file);
        EXPECT_EQ(doc.IsModified(), 0);
    }
    {
        doc.SetModifiedFlag(1);
        Messages messages(message_box::idNo);
        shell.guideChoices = {DesignWithoutPersons()};
        app->OnFileNew();
        EXPECT_EQ(messages.texts, std::vector<std::string>{"replacing.kd5 への変更を保存しますか？"});
        EXPECT_TRUE(doc.GetPathName().empty());
    }
    // An unmodified document is replaced without a question.
    Messages none(message_box::idCancel);
    shell.openChoices = {OpenFileChoice{file, 1}};
    app->OnFileOpen();
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_TRUE(none.texts.empty());
}

// Each data file missing or damaged in turn: the start goes on, with the
// message the program gives for that file, and never crashes.
TEST_F(AppStartupTest, MissingOrDamagedDataFilesNeverStopTheStart)
{
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& program, const std::filesystem::path& user)> damage;
        std::vector<std::string> messages; // of the start and the first new design
        bool designCreated;
    };
    const auto garbage = [](const std::filesystem::path& file) {
        WriteBytes(file, std::vector<uint8_t>(3000, 0xA5));
    };
    const auto removeCatalogue = [](const std::filesystem::path& program) {
        for (const auto& entry : std::filesystem::directory_iterator(program))
            if (entry.path().stem() == "KADRIT5")
                std::filesystem::remove(entry.path());
    };
    // The damaged person file is kept beside the new one.
    std::string personFileSetAside = string_table::LoadUtf8(own_string::kPersonFileSetAside);
    personFileSetAside.replace(personFileSetAside.find("%1"), 2,
                               (ProgramFolders::UserDataFolder() / "KADRI.PFD.bad").string());
    const Case cases[] = {
        {"catalogue missing", [&](const auto& program, const auto&) { removeCatalogue(program); },
         {kCannotReadPaper}, false},
        {"catalogue damaged",
         [&](const auto& program, const auto&) {
             removeCatalogue(program);
             garbage(program / "KADRIT5.LLI");
         },
         {kCannotReadPaper}, false},
        {"catalogue cache damaged", [&](const auto& program, const auto&) { garbage(program / "KADRIT5.LLB"); }, {},
         true},
        {"person file missing", [](const auto&, const auto&) {}, {}, true},
        {"person file damaged", [&](const auto&, const auto& user) { garbage(user / "KADRI.PFD"); },
         {personFileSetAside}, true},
        {"palette missing", [](const auto&, const auto& user) { std::filesystem::remove(user / "KadriT5.Pal"); }, {},
         true},
        {"palette damaged", [](const auto&, const auto& user) { WriteBytes(user / "KadriT5.Pal", {1, 2, 3}); },
         {TextNaming(own_string::kPaletteSetAside, ProgramFolders::UserDataFolder() / "KadriT5.Pal.bad")}, true},
        {"lists damaged",
         [&](const auto& program, const auto&) {
             for (const char* list : {"MEDIADATA.DAI", "ROLLPAP.DAI", "PHOTOPAP.DAI"})
                 garbage(program / list);
         },
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataCopy data(c.name);
        std::filesystem::create_directories(ProgramFolders::UserDataFolder());
        c.damage(data.Folder(), ProgramFolders::UserDataFolder());
        ColorPalette()[0] = 0x77;
        Messages messages;
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        // The person rows read the file through the real store.
        std::unique_ptr<PersonData> persons = std::make_unique<FakePersons>();
        if (c.name.rfind("person", 0) == 0)
            persons = std::make_unique<ProfileStorePersonData>();
        const auto app = Start(shell, {}, c.designCreated ? 1 : 0, std::move(persons));
        EXPECT_EQ(messages.texts, c.messages);
        EXPECT_EQ(shell.mainWindow, c.designCreated);
        // The palette is the built-in one unless a whole file replaced it.
        EXPECT_EQ(PaletteColour(3), 0x606060u);
        app->ExitInstance();
        EXPECT_EQ(std::filesystem::file_size(DefaultPaletteFile()), kPaletteBytes);
    }
}

TEST_F(AppStartupTest, ListCachesAreRebuiltWhenTheProfileAsks)
{
    const DataCopy data("list-caches");
    const auto cache = data.Folder() / "ROLLPAP.DAT";
    const auto hoursAgo = [](int hours) { return std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours); };
    for (const int32_t makeRollPap : {9999, 0, 1}) {
        SCOPED_TRACE(makeRollPap);
        {
            FakeShell shell;
            shell.guideChoices = {DesignWithoutPersons()};
            Start(shell, {});
        }
        ASSERT_TRUE(std::filesystem::exists(cache));
        // A cache that is current (made from the text as it is) and an hour old.
        std::filesystem::last_write_time(cache, hoursAgo(1));
        Profile::User().WriteInt("Config", "MakeRollPap", makeRollPap);
        FakeShell shell;
        shell.guideChoices = {DesignWithoutPersons()};
        const auto app = Start(shell, {});
        const bool rebuilt = std::filesystem::last_write_time(cache) > hoursAgo(1) + std::chrono::minutes(30);
        EXPECT_EQ(rebuilt, makeRollPap != 9999);
    }
    Profile::User().WriteInt("Config", "PrintResolution", 1);
    EXPECT_EQ(CKadri7App::GetPrintResolution(), 2400);
    Profile::User().WriteInt("Config", "PrintResolution", 0);
    EXPECT_EQ(CKadri7App::GetPrintResolution(), 400);
}

TEST_F(AppStartupTest, ExitBeforeThePaletteWasLoadedKeepsTheUsersPalette)
{
    std::filesystem::create_directories(DefaultPaletteFile().parent_path());
    const std::vector<uint8_t> users(kPaletteBytes, 0x42);
    WriteBytes(DefaultPaletteFile(), users);
    FakeShell shell;
    CKadri7App app(shell, std::make_unique<FakePersons>());
    app.ExitInstance();
    EXPECT_EQ(test_support::ReadFile(DefaultPaletteFile()), users);
    // Once loaded, the exit writes back what the run holds.
    EXPECT_EQ(app.InitInstance({}), 0);
    EXPECT_EQ(PaletteColour(0), 0x424242u);
    ColorPalette()[0] = 0x10;
    app.ExitInstance();
    EXPECT_EQ(test_support::ReadFile(DefaultPaletteFile())[0], 0x10);
    ResetPaletteToDefault();
}

// A second instance (a child process) while the first owns the user data: a
// start that shows the main window says once that changes are not saved,
// a command-line print says nothing, and the exit leaves the palette alone.
TEST_F(AppStartupTest, SecondInstanceIsToldOnceThatTheUserDataIsNotItsOwn)
{
    const std::filesystem::path file = SaveSampleDocument("sample.kd5");
    std::filesystem::create_directories(DefaultPaletteFile().parent_path());
    const std::vector<uint8_t> owners(kPaletteBytes, 0x42);
    WriteBytes(DefaultPaletteFile(), owners);
    // The first instance; this process gives up the lock its own starts took.
    user_data_lock::Release();
    FileLock first(user_data_lock::LockFileOf(ProgramFolders::UserDataFolder()));
    ASSERT_EQ(first.Take(), FileLock::Result::taken);
    const auto startAsSecond = [](const ShellCommand& command) {
        return test_support::RunInChild([&] {
                   Messages messages;
                   FakeShell shell;
                   shell.guideChoices = {DesignWithoutPersons()};
                   CKadri7App app(shell, std::make_unique<FakePersons>());
                   app.InitInstance(command);
                   ColorPalette()[0] = 0x10;
                   app.ExitInstance();
                   std::string texts;
                   for (const std::string& text : messages.texts)
                       texts += text + "|";
                   return texts;
               })
            .outcome;
    };
    EXPECT_EQ(startAsSecond({}), "別のカドリが起動しています。\nこのカドリでは、名刺データ、パレット、ユーザーシート、"
                                 "登録デザインへの変更は保存されません。|");
    EXPECT_EQ(startAsSecond(ShellCommand::Parse({"/pt", file.string(), "PDF", "drv", "out.pdf"})), "");
    EXPECT_EQ(test_support::ReadFile(DefaultPaletteFile()), owners);
}

TEST_F(AppStartupTest, SavedDocumentsCarryTheInstalledFaces)
{
    FakeShell shell;
    CKadri7App app(shell, std::make_unique<FakePersons>());
    const CFontFaceList* installed = app.GetInstalledFaces();
    ASSERT_TRUE(installed);
    ASSERT_GT(installed->GetCount(), 0);
    EXPECT_EQ(app.GetInstalledFaces(), installed);
    EXPECT_TRUE(installed->Find(Sjis("ＭＳ 明朝"))) << "the default face, installed under its substitute";

    const std::filesystem::path file = SaveSampleDocument("faces.kd5");
    CKadri7Doc read;
    CFontFaceList stored;
    read.SetStoredFontList(&stored);
    ASSERT_EQ(read.OnOpenDocument(file), 1);
    read.SetStoredFontList(nullptr);
    ASSERT_EQ(stored.GetCount(), installed->GetCount());
    for (int32_t i = 0; i < stored.GetCount(); ++i)
        EXPECT_EQ(FaceNameOf(*stored.GetAt(i)), FaceNameOf(*installed->GetAt(i)));
}

TEST_F(AppStartupTest, AMissingPostalDictionaryIsToldOnceAtStart)
{
    const std::filesystem::path file = SaveSampleDocument("sample.kd5");
    const DataCopy data("no-postal-dictionary");
    std::filesystem::remove(data.Folder() / "POSTAL.DIC");
    Messages messages;
    FakeShell shell;
    const auto app = Start(shell, ShellCommand::Parse({file.string()}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{string_table::LoadUtf8(own_string::kNoPostalDictionary)});
    EXPECT_TRUE(shell.Called("ShowMainWindow"));
}

TEST_F(AppStartupTest, RecentFilesFollowOpeningAndSavingAndDroppedFilesOpenOnlyWhenTheyAreDocuments)
{
    FakeShell shell;
    shell.guideChoices = {DesignWithoutPersons()};
    const auto app = Start(shell, {});
    EXPECT_EQ(shell.title, "無題 - カドリTenra5");
    RecentFileList recent(Profile::User());
    EXPECT_TRUE(recent.Entries().empty());

    // Every save names the window and heads the list.
    const auto folder = test_support::FreshFolder("app-recent");
    ASSERT_EQ(app->GetDocument()->DoSave(folder / "one.kd5"), 1);
    EXPECT_EQ(shell.title, "one.kd5 - カドリTenra5");
    ASSERT_EQ(app->GetDocument()->DoSave(folder / "two.kd5"), 1);
    EXPECT_EQ(shell.title, "two.kd5 - カドリTenra5");
    EXPECT_EQ(recent.Entries(), (std::vector<std::filesystem::path>{folder / "two.kd5", folder / "one.kd5"}));

    // Opening an entry goes through the opening and moves it up.
    app->OpenRecentFile(1);
    EXPECT_EQ(app->GetDocument()->GetPathName(), folder / "one.kd5");
    EXPECT_EQ(shell.title, "one.kd5 - カドリTenra5");
    EXPECT_EQ(recent.Entries(), (std::vector<std::filesystem::path>{folder / "one.kd5", folder / "two.kd5"}));

    // A file that is gone is taken off the list with a message; the
    // document stays.
    std::filesystem::remove(folder / "two.kd5");
    {
        Messages messages;
        app->OpenRecentFile(1);
        EXPECT_EQ(messages.texts, std::vector<std::string>{TextNaming(own_string::kRecentFileMissing, folder / "two.kd5")});
    }
    EXPECT_EQ(recent.Entries(), std::vector<std::filesystem::path>{folder / "one.kd5"});
    EXPECT_EQ(app->GetDocument()->GetPathName(), folder / "one.kd5");

    // A dropped text file is refused before the modified document is asked about.
    app->GetDocument()->SetModifiedFlag(1);
    const auto notes = folder / "notes.txt";
    WriteBytes(notes, {'h', 'i'});
    {
        Messages messages;
        app->OpenDroppedFile(notes);
        EXPECT_EQ(messages.texts, std::vector<std::string>{TextNaming(own_string::kDroppedFileRefused, "notes.txt")});
    }
    EXPECT_EQ(app->GetDocument()->GetPathName(), folder / "one.kd5");
    EXPECT_TRUE(app->GetDocument()->IsModified());

    // A dropped document asks the save question first; "いいえ" lets it open.
    std::filesystem::copy_file(folder / "one.kd5", folder / "dropped.kd5");
    {
        Messages messages(message_box::idNo);
        app->OpenDroppedFile(folder / "dropped.kd5");
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("one.kd5"), std::string::npos) << messages.texts[0];
    }
    EXPECT_EQ(app->GetDocument()->GetPathName(), folder / "dropped.kd5");
    EXPECT_EQ(shell.title, "dropped.kd5 - カドリTenra5");
    EXPECT_EQ(recent.Entries().front(), folder / "dropped.kd5");
}
