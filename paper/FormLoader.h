#pragma once
// Loading the paper definitions: one definition file into a record list
// (from its cache, else from the text, which then writes the cache), the
// standard load sequence of the paper choice, and the choice of the
// business-card paper without a dialog.
#include "paper/FormData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Receives the wait text while definitions load: "用紙情報を読込み中です."
// at the start, " ." more after every 100th record, "" at the end.
using WaitText = std::function<void(const std::string& text)>;

// The versions the paper choice accepts in a definition file (5.0 to 5.2).
bool IsSelectableVersion(uint16_t version);

// Reads the complete records of a definition text file. version receives the
// version line's value; records that follow are read only when accept takes
// it. 0 when the file cannot be read, has no version line or is refused.
BOOL ReadFormTextFile(const std::filesystem::path& file, const std::function<bool(uint16_t)>& accept,
                      uint16_t& version, FormList& records, const WaitText& wait);

// Loads one definition file into list. clear empties the list first; merge
// puts a record in the place of the same product instead of appending it.
// 1 when records were loaded (from the cache, or at least one complete
// record of a 5.0-5.2 text).
BOOL LoadFormFile(const std::filesystem::path& file, FormList& list, BOOL clear, BOOL merge, const WaitText& wait = {});

// The standard sequence: the catalogue "KADRIT5.LLI" of the program folder
// (list cleared), "UPDATE.LLI" merged, then the user's "USER.LLI" or, when
// that gives nothing, the program folder's "DEFAULT.LLI". 0, after
// message 42037, when the catalogue cannot be read.
BOOL LoadStandardForms(FormList& list, const WaitText& wait = {});

// The lines of a definition file holding the records: four comment lines,
// "ID = 5.0", a blank line, every record's lines followed by a blank line,
// and "END".
std::vector<std::string> FormFileLines(const FormList& records);
// Writes them (CRLF line ends); the old file is replaced only by a complete
// new one. 0 on failure.
BOOL SaveFormFile(const std::filesystem::path& file, const FormList& records);

// The file of a folder with the name, found without regard to letter case;
// folder / name when there is none.
std::filesystem::path FindDefinitionFile(const std::filesystem::path& folder, const std::string& name);

// Keeps the records of one group of a definition file, for choosing a
// paper by maker and model without the selection dialog.
class CWizSelectForm {
public:
    // Replaces the kept records by those of the file whose group contains
    // group. 1 when the file was loaded (from its cache, or with at least
    // one complete record of a text of any version), even when none was kept.
    BOOL LoadForms(const std::filesystem::path& file, const std::string& group, const WaitText& wait = {});
    // The first kept record of the maker whose model the text model begins with.
    const FORMDATA* FindForm(const std::string& maker, const std::string& model) const;

    const FormList& Forms() const { return m_forms; }
    const std::string& Group() const { return m_group; }
    uint16_t Version() const { return m_version; }

private:
    FormList m_forms;
    std::string m_group;
    uint16_t m_version = 1280;
};

// The business-card paper of a new document without the dialog: the maker,
// model and orientation last chosen (profile "Paper", 名刺_01.._03; the
// built-in default "ヒサゴ" "BM101S～104S" portrait) looked up in the
// catalogue. 1 with the record in 0.1 mm and the orientation (1 =
// "縦置き"). 0 without a message when the paper is not there; 0 after
// message 42037 when the catalogue gives no business-card paper at all.
BOOL ChooseDefaultPaper(FORMDATA& paper, int32_t& orientation);
