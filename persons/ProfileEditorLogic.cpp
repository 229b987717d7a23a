/*
 * Keeps the person-data editor's state: the owned store, m_shown (pointers into it in store order,
 * filtered by kana), the form record that edits go to, and the current list row (-1 for none). The
 * kana filter places each person by the first character of its reading in half-width form, giving
 * a row and, in rows 1-10, a letter. Commit, Move and Sort put new copies into the store rather
 * than editing stored texts in place. The store then destroys the old records, so each of these
 * updates the matching m_shown entries in the same step.
 */
#include "persons/ProfileEditorLogic.h"

#include "codes/QrData.h"
#include "framework/strings/MbText.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// Half-width katakana of each row's letters (CP932 bytes); 0 where none.
constexpr uint8_t kRowLetters[11][kKanaLetters] = {
    {},
    {0xB1, 0xB2, 0xB3, 0xB4, 0xB5}, // ｱｲｳｴｵ
    {0xB6, 0xB7, 0xB8, 0xB9, 0xBA}, // ｶｷｸｹｺ
    {0xBB, 0xBC, 0xBD, 0xBE, 0xBF}, // ｻｼｽｾｿ
    {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}, // ﾀﾁﾂﾃﾄ
    {0xC5, 0xC6, 0xC7, 0xC8, 0xC9}, // ﾅﾆﾇﾈﾉ
    {0xCA, 0xCB, 0xCC, 0xCD, 0xCE}, // ﾊﾋﾌﾍﾎ
    {0xCF, 0xD0, 0xD1, 0xD2, 0xD3}, // ﾏﾐﾑﾒﾓ
    {0xD4, 0xD5, 0xD6, 0, 0},       // ﾔﾕﾖ
    {0xD7, 0xD8, 0xD9, 0xDA, 0xDB}, // ﾗﾘﾙﾚﾛ
    {0xDC, 0xA6, 0xDD, 0, 0},       // ﾜｦﾝ
};
// The byte ranges of rows 1-10.
constexpr uint8_t kRowRanges[10][2] = {{0xB1, 0xB5}, {0xB6, 0xBA}, {0xBB, 0xBF}, {0xC0, 0xC4}, {0xC5, 0xC9},
                                       {0xCA, 0xCE}, {0xCF, 0xD3}, {0xD4, 0xD6}, {0xD7, 0xDB}, {0xDC, 0xDC}};

// The first byte of the reading's first character in half-width form; -1
// for an empty reading.
int32_t FirstHalfWidthByte(const std::string& reading)
{
    // Only the first character is converted. A character that stays double-byte, such as a kanji,
    // keeps a CP932 lead byte outside the half-width katakana bytes tested by KanaRowOf, so such a
    // reading lands in row 12.
    std::string_view rest(reading);
    std::string first;
    if (!GetNextMbChar(rest, first))
        return -1;
    ToHalfWidth(first);
    return first.empty() ? -1 : int32_t(uint8_t(first[0]));
}

bool IsLetterRow(int32_t row) { return row >= 1 && row <= 10; }

std::string Reading(const PROFILE_RECORD& record) { return record.Name(0, 1); }

} // namespace

int32_t KanaRowOf(const std::string& reading)
{
    const int32_t b = FirstHalfWidthByte(reading);
    if (b < 0)
        return kKanaRowOther;
    // kRowRanges holds only the large letters: a first byte of 0xB7 falls in {0xB6, 0xBA} at index
    // 1 and gives row 2. Small kana and ｦ lie below 0xB1 and are mapped by the tests that follow.
    for (int32_t row = 0; row < 10; ++row)
        if (b >= kRowRanges[row][0] && b <= kRowRanges[row][1])
            return row + 1;
    if (b >= 0xA7 && b <= 0xAB) // ｧ-ｫ
        return 1;
    if (b >= 0xAC && b <= 0xAE) // ｬｭｮ
        return 8;
    if (b == 0xA6) // ｦ
        return 10;
    if (b == 0xAF) // ｯ
        return 4;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return kKanaRowLatin;
    return kKanaRowOther;
}

// The letter is the exact byte's index in kRowLetters, which lists no small kana, so a reading
// starting with ｧ gets row 1 but letter -1. ｦ matches row 10 index 1.
int32_t KanaLetterOf(const std::string& reading, int32_t row)
{
    if (!IsLetterRow(row))
        return -1;
    const int32_t b = FirstHalfWidthByte(reading);
    for (int32_t i = 0; i < kKanaLetters; ++i)
        if (kRowLetters[row][i] != 0 && kRowLetters[row][i] == b)
            return i;
    return -1;
}

std::string KanaLetterText(int32_t row, int32_t letter)
{
    if (!IsLetterRow(row) || letter < 0 || letter >= kKanaLetters || kRowLetters[row][letter] == 0)
        return {};
    std::string text(1, char(kRowLetters[row][letter]));
    ToFullWidth(text);
    return text;
}

// key counts from 1, so key 3 reads fields[2]. A key of 0 or past the end gives an empty text,
// which sorts before any other text ascending.
std::string SortKeyValue(int32_t key, const PROFILE_RECORD& record)
{
    const auto& fields = PersonFieldsInUse();
    if (key < 1 || std::size_t(key) > fields.size())
        return {};
    const PersonField& field = fields[std::size_t(key - 1)];
    std::string text = CProfileStore::GetField(record, field.group, field.language, field.index);
    if (field.group == kGroupPersonal || field.group == kGroupCompany) {
        const int32_t tel = CProfileStore::TelSlot(field.group);
        // The telephone slot gives kind 0, the slot after it (mobile) kind 1 and the mail slot
        // kind 2; for the company group these are slots 8, 9 and 11. Other slots keep their text
        // as stored.
        const int32_t kind = field.index == tel ? 0 : field.index == tel + 1 ? 1
                           : field.index == CProfileStore::MailSlot(field.group) ? 2 : -1;
        if (kind >= 0)
            StripContactLabel(field.language, kind, text);
    }
    return text;
}

// captured is taken by value so it can be widened in place. With an empty name, the composition's
// reading replaces what the reading box held; otherwise it is appended. Without a captured
// reading, a space is appended whenever both name and reading have text.
std::string ReadingAfterComposition(const std::string& name, const std::string& reading, std::string captured)
{
    if (!captured.empty()) {
        ToFullWidth(captured);
        return name.empty() ? captured : reading + captured;
    }
    if (!name.empty() && !reading.empty())
        return reading + " ";
    return reading;
}

bool CProfileEditorLogic::LetterEnabled(int32_t letter) const
{
    return IsLetterRow(m_row) && letter >= 0 && letter < kKanaLetters && kRowLetters[m_row][letter] != 0 &&
           m_letterFlags[std::size_t(m_row)][std::size_t(letter)];
}

// Row 0 is enabled only while the store holds a person. Each other row is enabled once any reading
// falls in it, and a letter once a reading begins with it; rows 11 and 12 get no letter flags
// because KanaLetterOf returns -1 there.
void CProfileEditorLogic::UpdateKanaEnables()
{
    m_rowEnabled.fill(false);
    for (auto& flags : m_letterFlags)
        flags.fill(false);
    m_rowEnabled[kKanaRowAll] = m_store.GetCount() > 0;
    for (int32_t n = 0; n < m_store.GetCount(); ++n) {
        const std::string& reading = Reading(*m_store.GetRecord(n));
        const int32_t row = KanaRowOf(reading);
        m_rowEnabled[std::size_t(row)] = true;
        const int32_t letter = KanaLetterOf(reading, row);
        if (letter >= 0)
            m_letterFlags[std::size_t(row)][std::size_t(letter)] = true;
    }
}

void CProfileEditorLogic::PickFirstLetter()
{
    m_letter = -1;
    // The search stops at the first enabled letter. Rows without letters, and letter rows whose
    // persons all begin with small kana, keep -1.
    for (int32_t i = 0; i < kKanaLetters && m_letter < 0; ++i)
        if (LetterEnabled(i))
            m_letter = i;
}

void CProfileEditorLogic::ChooseRow(int32_t row)
{
    m_row = std::clamp(row, 0, kKanaRows - 1);
    PickFirstLetter();
    BuildShownList();
    m_current = -1;
    ClearForm();
}

void CProfileEditorLogic::AfterImport()
{
    m_current = -1;
    ClearForm();
    m_row = kKanaRowAll;
    m_letter = -1;
    BuildShownList();
    UpdateKanaEnables();
    m_modified = true;
}

void CProfileEditorLogic::ChooseLetter(int32_t letter)
{
    m_letter = letter;
    BuildShownList();
    m_current = -1;
    ClearForm();
}

void CProfileEditorLogic::BuildShownList()
{
    m_shown.clear();
    if (m_row < 0)
        return;
    for (int32_t n = 0; n < m_store.GetCount(); ++n) {
        PROFILE_RECORD* record = m_store.GetRecord(n);
        const int32_t row = KanaRowOf(Reading(*record));
        // Row 0 shows everyone, and rows 11 and 12 show all their persons. A letter row shows only
        // persons whose letter equals m_letter, so with m_letter -1 it shows just the readings
        // that have no letter.
        if (m_row == kKanaRowAll ||
            (row == m_row && (!IsLetterRow(row) || KanaLetterOf(Reading(*record), row) == m_letter)))
            m_shown.push_back(record);
    }
}

void CProfileEditorLogic::ClearForm()
{
    CProfileStore::ClearRecord(m_form);
    m_form.flags = 0;
}

void CProfileEditorLogic::ShowRecord(int32_t row)
{
    // -2 clears only the form and leaves m_current; -1 and rows outside the list change nothing.
    if (row == -2) {
        ClearForm();
    } else if (IsShownRow(row)) {
        m_form = *m_shown[std::size_t(row)];
        m_current = row;
    }
}

void CProfileEditorLogic::SetFormField(int32_t index, const std::string& text, int32_t group, int32_t language)
{
    const int32_t l = language == 0 ? 0 : 1;
    if (group == kGroupNames && index >= 0 && index < 2)
        m_form.SetName(l, index, text);
    else if (group == kGroupImages && index >= 0 && index < PROFILE_RECORD::kImages)
        m_form.SetImage(index, text);
    else if (group == kGroupPersonal || group == kGroupCompany) {
        const int32_t slot = CProfileStore::PositionToSlot(group, index);
        if (slot < 0)
            return;
        m_form.SetField(group, l, slot, text);
    } else
        return;
    m_modified = true;
}

// An edited shown row is written back as a new record that replaces the stored one. Nothing
// changes when both form and record are empty, or when the texts already match; IsRecordEqual
// compares texts only and also answers 1 for a record the store no longer holds (IndexOf -1). With
// no current row, a non-empty form is appended only when allowAppend is set.
int32_t CProfileEditorLogic::Commit(bool allowAppend)
{
    if (IsShownRow(m_current)) {
        PROFILE_RECORD* record = m_shown[std::size_t(m_current)];
        if (CProfileStore::IsRecordEmpty(m_form) && CProfileStore::IsRecordEmpty(*record))
            return 0;
        const int32_t n = m_store.IndexOf(record);
        if (m_store.IsRecordEqual(n, m_form))
            return 0;
        auto copy = std::make_unique<PROFILE_RECORD>(m_form);
        // The chosen and current marks belong to the stored person: the
        // default may have been set after the form was filled.
        copy->flags = record->flags;
        PROFILE_RECORD* replacement = copy.get();
        m_store.ReplaceRecord(n, std::move(copy));
        // ReplaceRecord destroyed the old record, so the list entry must point at the replacement.
        m_shown[std::size_t(m_current)] = replacement;
        m_modified = true;
        return 1;
    }
    if (allowAppend && !CProfileStore::IsRecordEmpty(m_form)) {
        auto copy = std::make_unique<PROFILE_RECORD>(m_form);
        copy->flags = 0;
        // The pointer is taken before ownership moves to the store. The new person becomes the
        // current row at the list's end, whatever its reading.
        m_shown.push_back(copy.get());
        m_store.AddRecord(std::move(copy));
        m_current = int32_t(m_shown.size()) - 1;
        m_modified = true;
        return 1;
    }
    return 0;
}

CProfileEditorLogic::Refresh CProfileEditorLogic::CommitAndRefresh()
{
    Refresh refresh;
    // Appending is allowed only when no row is current. Under row 0 the list already holds
    // everyone, so only the enables are recomputed.
    refresh.changed = Commit(m_current < 0) != 0;
    if (m_row == kKanaRowAll) {
        UpdateKanaEnables();
        return refresh;
    }
    // The edited person is remembered by address so its row can be found again after the rebuild.
    // Example: a person in row 2 whose reading now starts with ｻ switches the filter to row 3 and
    // that letter, and m_current becomes the person's new index, or -1 if it is not listed.
    const PROFILE_RECORD* remembered = IsShownRow(m_current) ? m_shown[std::size_t(m_current)] : nullptr;
    const int32_t row = KanaRowOf(Reading(m_form));
    const int32_t letter = KanaLetterOf(Reading(m_form), row);
    if (row != m_row) {
        m_row = row;
        m_letter = letter;
    } else if (letter != m_letter) {
        m_letter = letter;
    } else {
        return refresh;
    }
    BuildShownList();
    UpdateKanaEnables();
    const auto found = std::find(m_shown.begin(), m_shown.end(), remembered);
    m_current = remembered && found != m_shown.end() ? int32_t(found - m_shown.begin()) : -1;
    refresh.filterSwitched = true;
    return refresh;
}

bool CProfileEditorLogic::Add()
{
    Commit(false);
    m_current = -1;
    ClearForm();
    return true;
}

bool CProfileEditorLogic::Delete()
{
    if (!IsShownRow(m_current))
        return false;
    // The store index is looked up before either removal, because the store's removal destroys the
    // record the list entry points at.
    const int32_t n = m_store.IndexOf(m_shown[std::size_t(m_current)]);
    m_shown.erase(m_shown.begin() + m_current);
    m_store.RemoveRecord(n);
    if (m_shown.empty())
        m_current = -1;
    else if (m_current >= int32_t(m_shown.size()))
        m_current = int32_t(m_shown.size()) - 1;
    ClearForm();
    ShowRecord(m_current);
    if (m_shown.empty()) {
        m_row = kKanaRowAll;
        m_letter = -1;
    }
    BuildShownList();
    UpdateKanaEnables();
    m_modified = true;
    return true;
}

bool CProfileEditorLogic::MoveUp() { return Move(-1); }

bool CProfileEditorLogic::MoveDown() { return Move(1); }

// The person is removed and a copy is reinserted beside the neighbour. Commit runs first so form
// edits travel with the copy, and the copy is made before RemoveRecord destroys the original. In a
// filtered list the neighbour need not be next in the store, so the person jumps over hidden
// persons; the two list entries are then swapped.
bool CProfileEditorLogic::Move(int32_t step)
{
    const int32_t target = m_current + step;
    if (!IsShownRow(m_current) || !IsShownRow(target))
        return false;
    Commit(false);
    PROFILE_RECORD* neighbour = m_shown[std::size_t(target)];
    auto moved = std::make_unique<PROFILE_RECORD>(*m_shown[std::size_t(m_current)]);
    m_store.RemoveRecord(m_store.IndexOf(m_shown[std::size_t(m_current)]));
    PROFILE_RECORD* placed = moved.get();
    // Before the previous shown person, or after the next one.
    if (step < 0)
        m_store.InsertRecordBefore(m_store.IndexOf(neighbour), moved);
    else
        m_store.InsertRecordAfter(m_store.IndexOf(neighbour), moved);
    m_shown[std::size_t(target)] = placed;
    m_shown[std::size_t(m_current)] = neighbour;
    ShowRecord(target);
    m_modified = true;
    return true;
}

bool CProfileEditorLogic::SetDefault()
{
    if (!IsShownRow(m_current))
        return false;
    m_store.SetCurrent(m_store.IndexOf(m_shown[std::size_t(m_current)]), 1);
    return true;
}

CProfileEditorLogic::Buttons CProfileEditorLogic::ButtonStates() const
{
    Buttons b;
    const bool several = m_shown.size() > 1;
    b.add = !CProfileStore::IsRecordEmpty(m_form) && m_current >= 0;
    b.remove = IsShownRow(m_current);
    b.up = b.down = m_current >= 0 && several;
    b.find = b.sort = several;
    b.setDefault = m_noDefault == 0 && IsShownRow(m_current);
    return b;
}

bool CProfileEditorLogic::Sort(const std::array<SortKey, 3>& keys, int32_t caseSensitive)
{
    const std::size_t count = m_shown.size();
    if (count < 2)
        return false;
    // The key texts of each shown person, compared key 1 first: the same
    // order as stable passes by key 3, key 2, then key 1.
    std::vector<std::array<std::string, 3>> values(count);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k].field != 0) {
                std::string value = SortKeyValue(keys[k].field, *m_shown[i]);
                values[i][k] = caseSensitive ? std::move(value) : MbUpper(value);
            }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The comparator returns false when all keys are equal, so stable_sort keeps store order among
    // ties; a descending key reverses only its own comparison.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k].field == 0)
                continue;
            const int c = values[a][k].compare(values[b][k]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    // An order still 0, 1, 2… means no person moved, and the store is left untouched.
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    // The sorted persons go into the places the shown persons held.
    std::vector<int32_t> places(count);
    std::vector<std::unique_ptr<PROFILE_RECORD>> sorted(count);
    for (std::size_t i = 0; i < count; ++i) {
        places[i] = m_store.IndexOf(m_shown[i]);
        sorted[i] = std::make_unique<PROFILE_RECORD>(*m_shown[order[i]]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_shown[i] = sorted[i].get();
        m_store.ReplaceRecord(places[i], std::move(sorted[i]));
    }
    m_modified = true;
    m_current = -1;
    ClearForm();
    return true;
}
