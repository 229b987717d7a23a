/*
 * Lists the installed scalable TrueType and CFF families through fontconfig, one entry per family
 * holding its names in each language. It indexes every one of those names case-folded, and
 * resolves the CP932 face names documents store to an installed family: the face itself when
 * installed, otherwise through the substitution table. The face list, the name index, the table
 * and the map of resolved names are each built on first use and kept in function statics.
 * RefreshInstalledFaces rebuilds the list and then the index over it, and SetFaceSubstitutes swaps
 * or drops the table; both empty the resolved map. Only that map is guarded by a mutex.
 */
#include "platform/gdi/FontFaces.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/WholeFile.h"
#include "platform/gdi/SpacedFace.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <memory>
#include <optional>

namespace {

// The table file is small; anything larger is not a table.
constexpr std::size_t kMaxTableBytes = 1 << 20;

// The names of a font's family, one in each language fontconfig knows it
// in, in fontconfig's order (the locale's language first). A further name
// in a language already seen names a subfamily (a width, a weight), which
// is another face.
QStringList FamilyNames(FcPattern* font)
{
    QStringList names;
    std::vector<std::string> languages;
    FcChar8* family = nullptr;
    // Walks the FC_FAMILY values by index until fontconfig stops matching. FC_FAMILYLANG at the
    // same index gives that name's language, or an empty string when the font records none.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        FcChar8* language = nullptr;
        const std::string lang = FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch
                                     ? reinterpret_cast<const char*>(language)
                                     : std::string();
        // The first name is always kept, even without a language, so every listed face has a
        // family. Later names are dropped when their language is empty or already seen. E.g. names
        // A (en), B (ja), C (en) give [A, B].
        if (i > 0 && (lang.empty() || std::find(languages.begin(), languages.end(), lang) != languages.end()))
            continue;
        languages.push_back(lang);
        names.push_back(QString::fromUtf8(reinterpret_cast<const char*>(family)));
    }
    return names;
}

std::vector<InstalledFace> ReadInstalledFaces()
{
    std::vector<InstalledFace> faces;
    // When fontconfig cannot initialise, the list stays empty and every later lookup finds
    // nothing.
    if (!FcInit())
        return faces;
    // The pattern asks only for outline, scalable fonts, and the object set limits each listed
    // pattern to the properties read below. The unique_ptrs free the fontconfig objects on every
    // return path.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FULLNAME, FC_STYLE, FC_LANG, FC_SPACING, FC_FONTFORMAT, nullptr),
        FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(nullptr, pattern.get(), objects.get()),
                                                               FcFontSetDestroy);
    // A null set from FcFontList yields no faces.
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* format = nullptr;
        // A font whose format is given and is neither TrueType nor CFF is skipped; one with no
        // format property at all is kept.
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0 &&
            std::strcmp(reinterpret_cast<const char*>(format), "CFF") != 0)
            continue;
        const QStringList names = FamilyNames(font);
        // Families that IsSpacedFamily accepts are left out of the list.
        if (names.isEmpty() || IsSpacedFamily(names.front()))
            continue;
        // fontconfig lists each style as its own pattern, and faces are keyed by their first
        // family name, so a later style only merges names the entry lacks. The search is linear
        // over the faces gathered so far.
        const auto known = std::find_if(faces.begin(), faces.end(),
                                        [&](const InstalledFace& f) { return f.family == names.front(); });
        if (known != faces.end()) {
            // Another style of a known family may carry more of its names.
            for (const QString& name : names)
                if (!known->names.contains(name))
                    known->names.push_back(name);
            continue;
        }
        // fullName, style, japanese and fixedPitch all come from whichever style of the family
        // fontconfig listed first.
        InstalledFace face;
        face.family = names.front();
        face.names = names;
        FcChar8* text = nullptr;
        if (FcPatternGetString(font, FC_FULLNAME, 0, &text) == FcResultMatch)
            face.fullName = QString::fromUtf8(reinterpret_cast<const char*>(text));
        if (FcPatternGetString(font, FC_STYLE, 0, &text) == FcResultMatch)
            face.style = QString::fromUtf8(reinterpret_cast<const char*>(text));
        FcLangSet* langs = nullptr;
        // The face counts as Japanese only when its language set has "ja" exactly (FcLangEqual); a
        // set covering only another territory's variant gives a different result and does not
        // count.
        face.japanese = FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
                        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        int spacing = 0;
        // FC_MONO and FC_CHARCELL are both at least FC_MONO, so either counts as fixed pitch;
        // proportional and FC_DUAL spacing do not, and neither does a font with no spacing
        // property.
        face.fixedPitch = FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO;
        faces.push_back(face);
    }
    // QString's operator< compares UTF-16 code units, so the order is by code point rather than by
    // locale collation.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const InstalledFace& a, const InstalledFace& b) { return a.family < b.family; });
    return faces;
}

std::vector<InstalledFace>& FaceCache()
{
    // Built on the first call. RefreshInstalledFaces assigns a new list through this reference,
    // which invalidates every pointer FindInstalledFace has handed out.
    static std::vector<InstalledFace> faces = ReadInstalledFaces();
    return faces;
}

// Every name of every installed face case-folded, to the face's place in
// FaceCache. A name that is one face's own and another's translation
// stays the first's.
QHash<QString, std::size_t> FaceIndex()
{
    QHash<QString, std::size_t> index;
    const std::vector<InstalledFace>& faces = FaceCache();
    // Every face's own family name goes in first, so it wins over another face's translated name
    // that spells the same.
    for (std::size_t i = 0; i < faces.size(); ++i)
        index.insert(faces[i].family.toCaseFolded(), i);
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (const QString& name : faces[i].names)
            index.insert(name.toCaseFolded(), index.value(name.toCaseFolded(), i));
    return index;
}

QHash<QString, std::size_t>& FaceIndexCache()
{
    // The values are positions in FaceCache's vector, so this index must be rebuilt whenever that
    // vector is, and after it.
    static QHash<QString, std::size_t> index = FaceIndex();
    return index;
}

// The families stored face names resolve to, by the stored name, kept until
// the installed faces or the substitution table change: a document asks
// for the same few faces at every character run it draws.
std::mutex& ResolvedMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, QString, std::less<>>& ResolvedCache()
{
    // std::less<> lets find take the string_view directly, with no std::string built for the
    // lookup.
    static std::map<std::string, QString, std::less<>> resolved;
    return resolved;
}

void ForgetResolvedFaces()
{
    std::lock_guard lock(ResolvedMutex());
    ResolvedCache().clear();
}

QString ResolveUncached(std::string_view storedFace)
{
    // The stored name is CP932 and is converted before the lookup. An installed face wins over any
    // table entry, under any of its names and regardless of case.
    if (const InstalledFace* installed = FindInstalledFace(cp932::ToQString(storedFace)))
        return installed->family;
    const FaceSubstitute* fallback = nullptr;
    // The stored CP932 bytes are compared exactly with each entry's name. The first matching entry
    // with an installed target returns it, and a matching entry with none falls through to later
    // ones. The last "*" entry seen becomes the fallback.
    for (const FaceSubstitute& entry : FaceSubstitutes()) {
        if (entry.windowsName == "*")
            fallback = &entry;
        else if (entry.windowsName == storedFace)
            if (QString target = InstalledTarget(entry); !target.isEmpty())
                return target;
    }
    // Empty when there is no "*" entry or none of its targets is installed.
    return fallback ? InstalledTarget(*fallback) : QString();
}

std::optional<std::vector<FaceSubstitute>>& TableCache()
{
    static std::optional<std::vector<FaceSubstitute>> table;
    return table;
}

std::string_view Trim(std::string_view s)
{
    // Only spaces, tabs and carriage returns are trimmed, so CRLF lines lose their CR. An
    // all-blank line becomes empty.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

void CopyFaceField(char* field, std::size_t fieldSize, std::string_view cp932Text)
{
    // A zero-size field is left untouched, not even given a terminator.
    if (fieldSize == 0)
        return;
    // At most fieldSize - 1 bytes are copied, at the length SafeCutLength returns, and every byte
    // after them is zeroed, terminator included. E.g. a 40-byte name going into a field of
    // LF_FACESIZE (32) bytes keeps at most 31 bytes.
    const std::size_t n = cp932::SafeCutLength(cp932Text, fieldSize - 1);
    std::memcpy(field, cp932Text.data(), n);
    std::memset(field + n, 0, fieldSize - n);
}

// strnlen stops at fieldSize, so a field with no terminator yields all of its bytes.
std::string FaceField(const char* field, std::size_t fieldSize) { return std::string(field, strnlen(field, fieldSize)); }

const std::vector<InstalledFace>& InstalledFaces() { return FaceCache(); }

void RefreshInstalledFaces()
{
    // FcInitBringUptoDate reloads fontconfig's configuration when its files have changed. The list
    // is read again, then the index over the new list, and resolved names are dropped because they
    // may name families that are gone.
    FcInitBringUptoDate();
    FaceCache() = ReadInstalledFaces();
    FaceIndexCache() = FaceIndex();
    ForgetResolvedFaces();
}

const InstalledFace* FindInstalledFace(const QString& name)
{
    const auto found = FaceIndexCache().constFind(name.toCaseFolded());
    // The pointer addresses an element of the cached vector and holds only until the next
    // RefreshInstalledFaces.
    return found == FaceIndexCache().constEnd() ? nullptr : &FaceCache()[*found];
}

bool IsFaceInstalled(const QString& name) { return FindInstalledFace(name) != nullptr; }

QString InstalledFamilyName(const QString& name)
{
    const InstalledFace* face = FindInstalledFace(name);
    return face ? face->family : name;
}

std::vector<FaceSubstitute> ParseFaceSubstitutes(std::string_view text)
{
    std::vector<FaceSubstitute> table;
    // Each pass takes one line up to '\n', and the last line may lack one. Lines are trimmed
    // before the checks, so an indented ';' still marks a comment.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == ';' || line.front() == '#' || equals == std::string_view::npos)
            continue;
        FaceSubstitute entry;
        // The line splits at its first '=', so any later '=' becomes part of the targets.
        const std::string_view name = Trim(line.substr(0, equals));
        if (name.empty())
            continue;
        // The name is stored as CP932 so that it compares directly with stored face names, while
        // the targets stay as text for FindInstalledFace.
        entry.windowsName = cp932::FromUtf8(name);
        std::string_view targets = line.substr(equals + 1);
        while (!targets.empty()) {
            const auto comma = targets.find(',');
            const std::string_view target = Trim(targets.substr(0, comma));
            // Empty pieces between commas are dropped: "A = x, , y" gives the targets [x, y]. An
            // entry left with no targets is still kept.
            if (!target.empty())
                entry.targets.push_back(QString::fromUtf8(target.data(), qsizetype(target.size())));
            targets = comma == std::string_view::npos ? std::string_view{} : targets.substr(comma + 1);
        }
        table.push_back(std::move(entry));
    }
    return table;
}

const std::vector<FaceSubstitute>& FaceSubstitutes()
{
    auto& cache = TableCache();
    if (!cache) {
        // A missing, unreadable or oversized table leaves faces unsubstituted.
        cache.emplace();
        const auto path = ProgramFolders::ProgramDataFolder() / "FaceSubstitutes.txt";
        try {
            const std::vector<uint8_t> bytes = ReadWholeFile(path, kMaxTableBytes);
            *cache = ParseFaceSubstitutes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const std::runtime_error&) {
        }
    }
    return *cache;
}

void SetFaceSubstitutes(const std::vector<FaceSubstitute>* table)
{
    // The given table is copied. Resolved names are forgotten either way, since they may rest on
    // the old table.
    if (table)
        TableCache() = *table;
    else
        TableCache().reset();
    ForgetResolvedFaces();
}

QString InstalledTarget(const FaceSubstitute& entry)
{
    for (const QString& target : entry.targets)
        if (const InstalledFace* installed = FindInstalledFace(target))
            return installed->family;
    return {};
}

QString ResolveFaceName(std::string_view storedFace)
{
    {
        // The lock is released while resolving, because resolution reads the face index and the
        // table. Two threads may resolve the same name at once; emplace then keeps whichever
        // result was stored first.
        std::lock_guard lock(ResolvedMutex());
        const auto found = ResolvedCache().find(storedFace);
        if (found != ResolvedCache().end())
            return found->second;
    }
    const QString resolved = ResolveUncached(storedFace);
    std::lock_guard lock(ResolvedMutex());
    ResolvedCache().emplace(std::string(storedFace), resolved);
    return resolved;
}

QString ShownFaceName(std::string_view storedFace)
{
    const QString face = cp932::ToQString(storedFace);
    // An empty name, or one installed under any of its names, is shown exactly as stored.
    if (face.isEmpty() || IsFaceInstalled(face))
        return face;
    QString drawnWith = ResolveFaceName(storedFace);
    // When neither the face nor the table gives a family, the list shows the family Qt's own font
    // matching picks for the name.
    if (drawnWith.isEmpty())
        drawnWith = QFontInfo(QFont(face)).family(); // what Qt falls back to
    return face + QStringLiteral(" → ") + drawnWith;
}
