/*
 * Builds and queries a list of font face entries whose names are held as CP932 bytes. Enumerate
 * fills the list from the installed faces, then adds substitution-table names whose target face is
 * installed; each entry's other fields come from that installed face. Lookups try an exact byte
 * match first, then any other name of the same installed face. Sorting and CompareFaceNames
 * compare folded Unicode forms of the names. Serialization writes and reads only the face names,
 * and InstalledFaceList builds one shared enumerated list on first use.
 */
#include "framework/dc/FontFaceList.h"

#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"

namespace {
constexpr int32_t kStandardSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The face name is passed separately so that a substitute entry can carry its Windows name while
// taking charset, pitch, full name and style from the installed face.
ENUMLOGFONTA EntryFor(const InstalledFace& face, const std::string& faceName)
{
    ENUMLOGFONTA entry;
    LOGFONTA& font = entry.elfLogFont;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = face.japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    font.lfPitchAndFamily = face.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
    CopyFaceField(font.lfFaceName, LF_FACESIZE, faceName);
    CopyFaceField(entry.elfFullName, LF_FULLFACESIZE, cp932::FromQString(face.fullName));
    CopyFaceField(entry.elfStyle, LF_FACESIZE, cp932::FromQString(face.style));
    return entry;
}

// Folds a name for comparison: compatibility forms (full-width letters,
// half-width katakana) to their plain forms, hiragana to katakana, case.
QString FoldFaceName(const std::string& cp932Name)
{
    // NFKC folds the compatibility forms. The loop then shifts hiragana U+3041 to U+3096 by 0x60
    // onto katakana, for example U+3042 to U+30A2, before case folding.
    QString text = cp932::ToQString(cp932Name).normalized(QString::NormalizationForm_KC);
    for (QChar& c : text)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    return text.toCaseFolded();
}
} // namespace

std::string FaceNameOf(const ENUMLOGFONTA& entry)
{
    return FaceField(entry.elfLogFont.lfFaceName, LF_FACESIZE);
}

int32_t CompareFaceNames(const std::string& a, const std::string& b)
{
    return FoldFaceName(a).compare(FoldFaceName(b));
}

BOOL CFontFaceList::Enumerate()
{
    // The list is emptied first so that enumerating again does not duplicate entries.
    RemoveAll();
    for (const InstalledFace& face : InstalledFaces()) {
        const std::string name = cp932::FromQString(face.family);
        if (!name.empty() && name.front() != '@')
            Add(EntryFor(face, name));
    }
    for (const FaceSubstitute& entry : FaceSubstitutes()) {
        // The lookup uses the name cut to LF_FACESIZE - 1 bytes, the longest name a face field
        // holds. This lets a long table name match its stored, shortened form. "*" entries and
        // names already present, under any of their languages, are skipped.
        if (entry.windowsName == "*" || FindIndex(cp932::Cut(entry.windowsName, LF_FACESIZE - 1)) >= 0)
            continue;
        if (const InstalledFace* face = FindInstalledFace(InstalledTarget(entry)))
            Add(EntryFor(*face, entry.windowsName));
    }
    return m_entries.empty() ? 0 : 1;
}

const CFontFaceList& InstalledFaceList()
{
    // The function-local static is initialised once, even under concurrent first calls. The list
    // is not deleted, so the returned reference stays valid to the end of the program.
    static const CFontFaceList* installed = [] {
        auto* list = new CFontFaceList;
        list->Enumerate();
        return list;
    }();
    return *installed;
}

int32_t CFontFaceList::FindIndex(const std::string& faceName) const
{
    // An exact byte match wins over an entry found through another name of the same face.
    if (const int32_t exact = FindExactIndex(faceName); exact >= 0)
        return exact;
    // A face stored under another of its names (another language's) is the
    // same face.
    if (const InstalledFace* face = FindInstalledFace(cp932::ToQString(faceName)))
        for (const QString& name : face->names)
            if (const int32_t other = FindExactIndex(cp932::FromQString(name)); other >= 0)
                return other;
    return -1;
}

int32_t CFontFaceList::FindExactIndex(const std::string& faceName) const
{
    // Linear scan comparing raw CP932 bytes; the first match wins.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (FaceNameOf(*m_entries[i]) == faceName)
            return int32_t(i);
    return -1;
}

const ENUMLOGFONTA* CFontFaceList::Find(const std::string& faceName) const { return GetAt(FindIndex(faceName)); }

const ENUMLOGFONTA* CFontFaceList::GetAt(int32_t index) const
{
    // Out-of-range indexes, including the -1 of a failed search, give null. This is how Find and
    // FindIndexOf report a miss.
    return index >= 0 && index < GetCount() ? m_entries[index].get() : nullptr;
}

int32_t CFontFaceList::FindIndexOf(int32_t index, const CFontFaceList& other) const
{
    const ENUMLOGFONTA* entry = other.GetAt(index);
    return entry ? FindIndex(FaceNameOf(*entry)) : -1;
}

void CFontFaceList::Sort(BOOL ascending)
{
    // Selection sort into a second list: the chosen entry is replaced by a
    // later one that is not greater (ascending) / not less (descending).
    std::vector<std::pair<QString, std::unique_ptr<ENUMLOGFONTA>>> remaining;
    // Each name is folded once here, not on every comparison. The entries are moved out, which
    // leaves m_entries holding only nulls until it is cleared.
    for (auto& entry : m_entries)
        remaining.emplace_back(FoldFaceName(FaceNameOf(*entry)), std::move(entry));
    m_entries.clear();
    while (!remaining.empty()) {
        std::size_t choice = 0;
        for (std::size_t i = 1; i < remaining.size(); ++i) {
            const int32_t order = remaining[choice].first.compare(remaining[i].first);
            // With >=, an equal key further on replaces the current choice. For example, ascending
            // keys [B, A, A] pick index 2 first, then index 1, then B.
            if (ascending ? order >= 0 : order <= 0)
                choice = i;
        }
        m_entries.push_back(std::move(remaining[choice].second));
        remaining.erase(remaining.begin() + std::ptrdiff_t(choice));
    }
}

void CFontFaceList::Store(Archive& ar) const
{
    ar << uint32_t(m_entries.size());
    for (const auto& entry : m_entries)
        ar.WriteString(FaceNameOf(*entry));
}

void CFontFaceList::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    uint32_t count = 0;
    ar >> count;
    // The count is checked before the byte requirement and before any entry is added.
    if (count > kMaxStoredFaces)
        ar.Fail(ArchiveException::badIndex);
    // Every name takes at least its one-byte length.
    ar.RequireBytes(count);
    for (uint32_t i = 0; i < count; ++i) {
        ENUMLOGFONTA entry;
        CopyFaceField(entry.elfLogFont.lfFaceName, LF_FACESIZE, ar.ReadString());
        Add(entry);
    }
}

std::span<const int32_t> CFontFaceList::StandardSizes() { return kStandardSizes; }
