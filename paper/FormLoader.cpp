/*
 * Loads paper definition files into record lists, writes them back as text, and picks the default
 * paper for the card group. LoadFormFile tries the binary cache through CFormFileSup first.
 * Otherwise it parses the text with ReadFormTextFile, writes a new cache from what it read, and
 * only then adds the records to the list. LoadStandardForms chains several such loads into one
 * list. CWizSelectForm does its own cache-or-text load and keeps one group's records for lookup by
 * maker and model. During text parsing, a WaitScope reports progress to the optional WaitText
 * callback.
 */
#include "paper/FormLoader.h"

#include "paper/DefinitionText.h"
#include "paper/FormFileSup.h"
#include "paper/PaperStrings.h"
#include "persons/TextLineFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"

namespace {
namespace fs = std::filesystem;

// The wait text of one load; closed (emptied) when the load ends.
class WaitScope {
public:
    // The constructor shows the starting text at once and the destructor shows an empty text, so
    // the wait text closes on every return after construction.
    explicit WaitScope(const WaitText& sink) : m_sink(sink), m_text(Sjis("用紙情報を読込み中です.")) { Show(); }
    ~WaitScope()
    {
        m_text.clear();
        Show();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

    void RecordAdded(std::size_t count)
    {
        // Called with the running record count, so one " ." is appended at 100, 200 and so on; 250
        // records add two.
        if (count % 100 == 0) {
            m_text += " .";
            Show();
        }
    }

private:
    void Show()
    {
        // An empty std::function is allowed and simply shows nothing.
        if (m_sink)
            m_sink(m_text);
    }
    // Held by reference, so the callback passed in must outlive the scope.
    const WaitText& m_sink;
    std::string m_text;
};

void ShowCannotRead()
{
    message_box::Show(paper_string::Load(paper_string::kCannotReadPaper), uint32_t(message_box::ok) | message_box::iconExclamation);
}
} // namespace

bool IsSelectableVersion(uint16_t version) { return version >= 1280 && version <= 1282; }

BOOL ReadFormTextFile(const fs::path& file, const std::function<bool(uint16_t)>& accept, uint16_t& version,
                      FormList& records, const WaitText& wait)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(file, lines))
        return 0;
    std::size_t pos = 0;
    // FindVersionLine sets pos, which then seeds both the parse position and the line counter.
    const auto found = definition_text::FindVersionLine(lines, pos);
    if (!found)
        return 0;
    version = *found;
    if (!accept(version))
        return 0;
    // The wait text starts only after the version is accepted, so a refused file shows none.
    WaitScope waitText(wait);
    FORMDATA scratch;
    int32_t lineCounter = int32_t(pos);
    BOOL complete = 0;
    // One scratch record is reused for each read. ReadText returns false at the end of input and
    // reports through complete whether a whole record was read. Only complete records are copied
    // into the list.
    while (scratch.ReadText(lines, pos, lineCounter, complete)) {
        if (!complete)
            continue;
        records.push_back(std::make_unique<FORMDATA>(scratch));
        waitText.RecordAdded(records.size());
    }
    // Returns 1 even when no record was complete; callers check records.empty() themselves.
    return 1;
}

BOOL LoadFormFile(const fs::path& file, FormList& list, BOOL clear, BOOL merge, const WaitText& wait)
{
    // Clearing happens before the cache attempt, so with clear set a failed load still leaves the
    // list empty.
    if (clear)
        list.clear();
    if (CFormFileSup::LoadCache(file, list, merge))
        return 1;
    uint16_t version = 0;
    FormList records;
    if (!ReadFormTextFile(file, IsSelectableVersion, version, records, wait) || records.empty())
        return 0;
    // The cache is written from the freshly read records before they are moved out. Its result is
    // ignored, so a failed write still counts as a successful load.
    CFormFileSup::SaveCache(file, records, kFormVersion);
    for (auto& record : records)
        CFormFileSup::AddForm(std::move(record), list, merge);
    return 1;
}

std::vector<std::string> FormFileLines(const FormList& records)
{
    // Every saved file carries this same header and version line, whatever versions the records
    // came from.
    std::vector<std::string> lines{
        ";=============================================;",
        Sjis(";        ミルテ 用紙定義ファイル          ;"),
        ";                   VERDA SYSTEMS Inc.        ;",
        ";=============================================;",
        "ID = 5.0",
        "",
    };
    for (const auto& record : records) {
        record->WriteText(lines);
        lines.emplace_back();
    }
    // A blank line follows each record, and END closes the file even when records is empty.
    lines.emplace_back("END");
    return lines;
}

BOOL SaveFormFile(const fs::path& file, const FormList& records)
{
    return WriteTextLines(file, FormFileLines(records)) ? 1 : 0;
}

fs::path FindDefinitionFile(const fs::path& folder, const std::string& name)
{
    const fs::path exact = folder / name;
    std::error_code ec;
    // The exact path is tried first; only when it is absent is the folder scanned for a name that
    // is equal once upper-cased.
    if (fs::exists(exact, ec))
        return exact;
    const std::string upper = definition_text::UpperCopy(name);
    // Errors from opening or advancing the iterator end the scan instead of throwing. The exact
    // path is the fallback, so a path is returned even when no file exists.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (definition_text::UpperCopy(it->path().filename().string()) == upper)
            return it->path();
    }
    return exact;
}

BOOL LoadStandardForms(FormList& list, const WaitText& wait)
{
    const fs::path program = ProgramFolders::ProgramDataFolder();
    auto load = [&](const fs::path& folder, uint32_t nameId, BOOL clear, BOOL merge) {
        return LoadFormFile(FindDefinitionFile(folder, paper_string::Load(nameId)), list, clear, merge, wait);
    };
    // Only the main catalogue is required: it clears the list, and if it fails the message is
    // shown and the load stops.
    if (!load(program, paper_string::kMainFile, 1, 0)) {
        ShowCannotRead();
        return 0;
    }
    // The update file merges over the catalogue, replacing the same products; a failure here is
    // ignored.
    load(program, paper_string::kUpdateFile, 0, 1);
    // The user file appends without merging, and the default file is tried only when the user file
    // gives nothing.
    if (!load(ProgramFolders::UserDataFolder(), paper_string::kUserFile, 0, 0))
        load(program, paper_string::kDefaultFile, 0, 0);
    return 1;
}

BOOL CWizSelectForm::LoadForms(const fs::path& file, const std::string& group, const WaitText& wait)
{
    // m_forms is emptied even when the load then fails.
    m_forms.clear();
    FormList records;
    BOOL loaded = CFormFileSup::LoadCache(file, records, 0);
    if (!loaded) {
        uint16_t version = 0;
        // Any version is accepted here, unlike in LoadFormFile. m_version is updated whenever the
        // text could be read, even if it held no complete record.
        const bool read = ReadFormTextFile(file, [](uint16_t) { return true; }, version, records, wait);
        if (read)
            m_version = version;
        if (read && !records.empty()) {
            // The cache gets the version read from the text, where LoadFormFile writes
            // kFormVersion.
            CFormFileSup::SaveCache(file, records, version);
            loaded = 1;
        }
    }
    if (loaded) {
        for (const auto& record : records) {
            // Groups match by substring. m_group is set only when a record is kept, so it keeps
            // its earlier value when nothing matches.
            if (record->GroupName.find(group) != std::string::npos) {
                m_forms.push_back(std::make_unique<FORMDATA>(*record));
                m_group = group;
            }
        }
    }
    return loaded;
}

const FORMDATA* CWizSelectForm::FindForm(const std::string& maker, const std::string& model) const
{
    for (const auto& record : m_forms) {
        // The maker must match exactly, while the model text only has to begin with the record's
        // product name; the first match in file order wins.
        if (record->CompanyName == maker && model.starts_with(record->ProductName))
            return record.get();
    }
    return nullptr;
}

BOOL ChooseDefaultPaper(FORMDATA& paper, int32_t& orientation)
{
    const std::string group = paper_string::Load(paper_string::kCardGroup);
    const Profile& profile = Profile::User();
    // Each key is the card group name plus a suffix. Missing entries fall back to the built-in
    // maker and model, and orientation falls back to 1.
    const std::string maker = profile.GetString("Paper", group + "_01", paper_string::Load(paper_string::kDefaultMaker));
    const std::string model = profile.GetString("Paper", group + "_02", paper_string::Load(paper_string::kDefaultModel));
    const int32_t chosenOrientation = profile.GetInt("Paper", group + "_03", 1);
    CWizSelectForm forms;
    const fs::path catalogue = FindDefinitionFile(ProgramFolders::ProgramDataFolder(), paper_string::Load(paper_string::kMainFile));
    // An empty group result is treated the same as an unreadable catalogue.
    if (!forms.LoadForms(catalogue, group) || forms.Forms().empty()) {
        ShowCannotRead();
        return 0;
    }
    const FORMDATA* found = forms.FindForm(maker, model);
    if (!found)
        return 0;
    paper.CopyFrom(*found);
    // The copy is converted to tenth-millimetres, so the caller always receives that unit.
    paper.ConvertToTenthMm();
    orientation = chosenOrientation;
    return 1;
}
