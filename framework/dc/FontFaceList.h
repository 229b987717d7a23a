#pragma once
// CFontFaceList: the installed scalable faces that font pickers show and that
// every document stores, plus the Windows face names of the substitution
// table whose targets are installed (so documents naming them keep working).
#include "platform/gdi/FontFaces.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class Archive;

class CFontFaceList {
public:
    CFontFaceList() = default;
    ~CFontFaceList() { RemoveAll(); }
    CFontFaceList(const CFontFaceList&) = delete;
    CFontFaceList& operator=(const CFontFaceList&) = delete;

    void RemoveAll() { m_entries.clear(); }
    // Empties the list and fills it with the installed faces (names starting
    // with "@" left out), then the table's names whose targets are
    // installed. 1 when at least one entry was kept. Printers on this system
    // share the screen's faces.
    BOOL Enumerate();
    int32_t GetCount() const { return int32_t(m_entries.size()); }
    // Position of the first entry whose face name equals the name exactly
    // (CP932 bytes), else of the first entry naming the installed face of
    // that name in another of its languages ("IPAMincho" finds 「IPA明朝」),
    // -1 when none.
    int32_t FindIndex(const std::string& faceName) const;
    const ENUMLOGFONTA* Find(const std::string& faceName) const;
    const ENUMLOGFONTA* GetAt(int32_t index) const;
    // Position in this list of the face at index in the other list, -1 when
    // either is missing.
    int32_t FindIndexOf(int32_t index, const CFontFaceList& other) const;
    // Orders by face name ignoring case, width and kana type; of equal names
    // the later one comes first when ascending.
    void Sort(BOOL ascending);
    // A 32-bit count, then the face names as archive strings. Loading appends
    // zero-filled entries holding only the name (cut to 31 bytes on a
    // character boundary); a count above kMaxStoredFaces, far more faces than
    // any system installs, is damage (bad index).
    void Serialize(Archive& ar);
    // The storing half of Serialize.
    void Store(Archive& ar) const;
    static constexpr uint32_t kMaxStoredFaces = 65536;
    void Add(const ENUMLOGFONTA& entry) { m_entries.push_back(std::make_unique<ENUMLOGFONTA>(entry)); }
    void Swap(CFontFaceList& other) { m_entries.swap(other.m_entries); }

    // The 19 standard point sizes that the size controls offer, ascending.
    static std::span<const int32_t> StandardSizes();

private:
    int32_t FindExactIndex(const std::string& faceName) const;

    std::vector<std::unique_ptr<ENUMLOGFONTA>> m_entries;
};

// The installed faces of this run, enumerated once on first use.
const CFontFaceList& InstalledFaceList();

// The face name of an entry (CP932).
std::string FaceNameOf(const ENUMLOGFONTA& entry);
// Compares face names (CP932) ignoring case, width (full-width letters and
// half-width katakana) and kana type (hiragana against katakana): < 0, 0, > 0.
int32_t CompareFaceNames(const std::string& a, const std::string& b);
