// Registered designs (one-card documents in the user data folder) and the
// replacement of faces that are not installed.
#include "app/document/DocumentAppServices.h"
#include "app/document/DocumentStrings.h"
#include "app/document/Kadri7Doc.h"
#include "framework/dc/FontFaceList.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/UserDataLock.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"
#include "platform/core/PathText.h"

#include <algorithm>
#include <system_error>

namespace {
// String-table ids: the two orientation folder names below kDesignRoot and the standard face.
constexpr uint32_t kLandscapeFolder = 42177; // "横長"
constexpr uint32_t kPortraitFolder = 42178;  // "縦長"
constexpr uint32_t kDefaultFace = 42047;     // "ＭＳ 明朝"
// CheckDesignName returns one of these ids, or 0 when the name passes.
constexpr uint32_t kNameMissing = 42170;
constexpr uint32_t kNameTooLong = 42171;
constexpr uint32_t kNameInvalid = 42172;
// Counted in CP932 bytes, so a double-byte character counts twice: 50 double-byte characters make
// 100 bytes and pass, 51 do not.
constexpr std::size_t kMaxNameBytes = 100;
// The folder below the user data folder that holds the two orientation folders; BuildFolder in the
// template chooser uses the same name.
const char* const kDesignRoot = "TempUser";

// A nonzero horizontal gives the landscape folder and zero the portrait one, always below the
// current user data folder.
std::filesystem::path OrientationFolder(int32_t horizontal)
{
    return CKadri7Doc::GetUserDesignFolder(ProgramFolders::UserDataFolder(), horizontal);
}

} // namespace

// Builds a free-layout paper with a single label exactly the card's size, so a card saved as a
// design is a sheet of one card; the back side is made by BuildMirroredBackSide(1).
FORMDATA CKadri7Doc::DesignPaper(const DPoint& size)
{
    FORMDATA paper;
    // Clear first, so every field not set below holds its cleared value.
    paper.Clear();
    paper.Version = 1280;
    paper.GroupName = Sjis("ﾕｰｻﾞｰｼｰﾄ");
    paper.CompanyName = Sjis("ユーザーシート");
    paper.ProductName = Sjis("ﾃﾞｻﾞｲﾝ用紙");
    paper.SheetUse = Sjis("名刺");
    paper.UnitCode = kFormUnitTenthMm;
    paper.LayoutKind = kFormLayoutFree;
    paper.PaperSize = 0;
    paper.Orientation = 0;
    paper.FifthType = kFormNotSet;
    // The paper and its one label take the card's size: a 910 x 550 card gives a 910 x 550 sheet
    // whose label covers all of it.
    paper.Width = size.x;
    paper.Height = size.y;
    FORMDATA_FREE label;
    label.width = size.x;
    label.height = size.y;
    label.discKind = kFormNotSet;
    paper.Front.labels.push_back(label);
    paper.BuildMirroredBackSide(1);
    return paper;
}

namespace {

// Calls f for every part of the cards, group members included.
template <class F>
void ForEachPart(const std::vector<CVxParts*>& parts, F&& f)
{
    // Depth first: a group is passed to f before its members, and nested groups are walked the
    // same way.
    for (CVxParts* part : parts) {
        f(*part);
        if (auto* group = dynamic_cast<CVxGroupParts*>(part)) {
            // The group's children are held as owning pointers; raw copies are gathered so the
            // same function can recurse on them while the group keeps ownership.
            std::vector<CVxParts*> children;
            for (const auto& child : group->GetChildren())
                children.push_back(child.get());
            ForEachPart(children, f);
        }
    }
}

// A text frame bound to a person field keeps the text it showed as free text.
void UnbindTextFrames(CVxPartsPage* card)
{
    if (!card)
        return;
    ForEachPart(card->GetPartList(), [](CVxParts& part) {
        auto* frame = dynamic_cast<CVxFrameParts*>(&part);
        // Non-frames, frames with non-text content and frames already free text are skipped, so a
        // second call changes nothing.
        if (!frame || frame->GetContentType() != contentText || frame->GetItemGroup() == frameFreeText)
            return;
        // The frame's current item text becomes its free text, so the card keeps showing the same
        // words after the binding is dropped.
        frame->SetItemGroup(frameFreeText);
        frame->SetFreeText(frame->GetItemText());
    });
}

// The face that replaces faces nobody has: the profile's choice or the
// standard one when installed, else the first installed Japanese face.
std::string DefaultFace(const CFontFaceList& installed)
{
    // Preference order: the profile's chosen face, then the standard face, each only if installed;
    // the first one found returns.
    const std::string standard = string_table::Load(kDefaultFace);
    for (const std::string& face : {CKadri7Doc::ChosenDefaultFace(), standard})
        if (installed.FindIndex(face) >= 0)
            return face;
    // Next comes the first face in the list's order whose character set is Shift-JIS.
    for (int32_t i = 0; i < installed.GetCount(); ++i)
        if (installed.GetAt(i)->elfLogFont.lfCharSet == SHIFTJIS_CHARSET)
            return FaceNameOf(*installed.GetAt(i));
    // With no Japanese face the first installed face is used; with an empty list the standard name
    // is returned although it is not installed.
    return installed.GetCount() > 0 ? FaceNameOf(*installed.GetAt(0)) : standard;
}
} // namespace

std::string CKadri7Doc::ChosenDefaultFace()
{
    // Reads DefaultFontJpn from the Config section of the user profile, falling back to the
    // standard face when the key is absent.
    return Profile::User().GetString("Config", "DefaultFontJpn", string_table::Load(kDefaultFace));
}

std::filesystem::path CKadri7Doc::GetUserDesignPath(const std::string& name, int32_t horizontal)
{
    // The name is CP932; the extension is appended before the whole file name is converted to
    // UTF-8, so name "A" with extension "X" gives "A.X" in the orientation folder.
    const std::string file = name + "." + string_table::Load(doc_string::kDesignExtension);
    return OrientationFolder(horizontal) / cp932::ToUtf8(file);
}

void CKadri7Doc::CreateUserDesignFolders()
{
    // Failures are reported through error instead of being thrown; any failure just ends the work.
    std::error_code error;
    const std::filesystem::path root = ProgramFolders::UserDataFolder() / kDesignRoot;
    std::filesystem::create_directories(root, error);
    // create_directories also reports false when the folder already exists, so is_directory is the
    // real test; without the root, no orientation folder is tried.
    if (!std::filesystem::is_directory(root, error))
        return;
    // Landscape first, then portrait; a folder that already exists is left as it is.
    for (int32_t horizontal : {1, 0})
        std::filesystem::create_directory(OrientationFolder(horizontal), error);
}

std::filesystem::path CKadri7Doc::GetUserDesignFolder(const std::filesystem::path& base, int32_t horizontal)
{
    // The folder name is loaded in CP932 and converted to UTF-8 for the path.
    return base / kDesignRoot / cp932::ToUtf8(string_table::Load(horizontal ? kLandscapeFolder : kPortraitFolder));
}

std::vector<std::filesystem::path> CKadri7Doc::FindDesignFiles(const std::filesystem::path& folder)
{
    const std::string extension = "." + string_table::Load(doc_string::kDesignExtension);
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Listing stops at the first error and keeps what was found so far; a missing folder gives an
    // empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // The extension is compared without case; a failed type check counts as not a regular
        // file.
        if (it->is_regular_file(typeError) && cp932::EqualsNoCase(it->path().extension().string(), extension))
            files.push_back(it->path());
    }
    // Sorted by path comparison, so the names come in a fixed order.
    std::sort(files.begin(), files.end());
    return files;
}

void CKadri7Doc::ListUserDesigns(std::vector<std::string>& names, int32_t horizontal)
{
    for (const auto& file : FindDesignFiles(OrientationFolder(horizontal))) {
        std::error_code error;
        // Empty files and files whose size cannot be read are left out.
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size > 0)
            names.push_back(path_text::ToCp932(file.stem()));
    }
}

uint32_t CKadri7Doc::CheckDesignName(const std::string& name)
{
    // Rules are checked in order (empty, length, leading space or "..", then each character), and
    // the first one that fails decides the id.
    if (name.empty())
        return kNameMissing;
    if (name.size() > kMaxNameBytes)
        return kNameTooLong;
    if (name.front() == ' ' || name.find("..") != std::string::npos)
        return kNameInvalid;
    static const std::string forbidden = "\\/:*?\"<>|";
    // Walks the name one CP932 character at a time: a lead byte and its trail byte are skipped
    // together, so a trail byte equal to '\\' or '|' is not taken for a forbidden character.
    for (std::size_t at = 0; at < name.size();) {
        const auto c = static_cast<unsigned char>(name[at]);
        if (cp932::IsLeadByte(c)) {
            // A lead byte at the end of the name, or one followed by a non-trail byte, is a broken
            // character.
            if (at + 1 >= name.size() || !cp932::IsTrailByte(static_cast<unsigned char>(name[at + 1])))
                return kNameInvalid;
            at += 2;
            continue;
        }
        // Single bytes: control characters, DEL and the characters Windows refuses in file names.
        if (c < 0x20 || c == 0x7F || forbidden.find(char(c)) != std::string::npos)
            return kNameInvalid;
        ++at;
    }
    return 0;
}

BOOL CKadri7Doc::SaveAsUserDesign(const std::string& name, CKadri7Doc& document)
{
    // Nothing is written when the name fails CheckDesignName or the user data lock refuses
    // writing; both cases return 0.
    if (CheckDesignName(name) != 0 || !user_data_lock::MayWrite())
        return 0;
    // The document's own orientation selects the folder.
    return document.SaveToFile(GetUserDesignPath(name, document.m_horizontal)) ? 0 : 1;
}

void CKadri7Doc::RegisterDesign(CVxPartsPage* card, BOOL frontShown, const DesignDialog& dialog)
{
    if (!card)
        return;
    // The card must belong to the side being shown; otherwise nothing happens.
    CardList& ownList = frontShown ? m_frontCards : m_backCards;
    const auto own = std::find_if(ownList.begin(), ownList.end(), [card](const auto& c) { return c.get() == card; });
    if (own == ownList.end())
        return;
    const std::size_t index = std::size_t(own - ownList.begin());
    const DPoint size = GetCardSize(card);
    // A square card counts as landscape: 550 x 910 gives 0, while 910 x 550 and 600 x 600 give 1.
    const int32_t horizontal = size.y > size.x ? 0 : 1;

    // The document's state, kept while it is the design; the two cards
    // leave their places in the kept lists and come back to them.
    FORMDATA keptPaper = DesignPaper(size);
    // After the swap, m_paper is the design paper and keptPaper holds the document's paper for the
    // restore.
    std::swap(keptPaper, m_paper);
    CardList keptFront, keptBack;
    // The whole lists move into the kept lists, keeping their positions, so index still addresses
    // the chosen card.
    MoveCards(keptFront, m_frontCards);
    MoveCards(keptBack, m_backCards);
    // keptOwn is the list the card came from; keptOther is the other side, whose card at the same
    // index becomes the design's back.
    CardList& keptOwn = frontShown ? keptFront : keptBack;
    CardList& keptOther = frontShown ? keptBack : keptFront;
    const bool frontWasCurrent = IsFrontCurrent();
    const int32_t keptHorizontal = m_horizontal, keptOneCard = m_oneCardPerBlock, keptReverse = m_labelReverse;
    std::vector<uint32_t> keptFlags = std::move(m_printFlags);
    const BOOL keptModified = m_modified;

    // Runs when RegisterDesign leaves, also when the dialog throws, so the document gets back its
    // paper, cards, settings and modified flag.
    ScopeExit restore([&] {
        // A card goes back only into the slot it emptied and only if one remains. A back made by
        // AppendEmptyCards leaves keptOther alone and is dropped along with m_backCards.
        if (!keptOwn[index] && !m_frontCards.empty())
            keptOwn[index] = std::move(m_frontCards.front());
        if (index < keptOther.size() && !keptOther[index] && !m_backCards.empty())
            keptOther[index] = std::move(m_backCards.front());
        m_frontCards = std::move(keptFront);
        m_backCards = std::move(keptBack);
        std::swap(m_paper, keptPaper);
        m_horizontal = keptHorizontal;
        m_oneCardPerBlock = keptOneCard;
        m_labelReverse = keptReverse;
        m_printFlags = std::move(keptFlags);
        // m_currentSide is pointed at the member lists again, which once more hold the kept cards.
        m_currentSide = frontWasCurrent ? &m_frontCards : &m_backCards;
        m_modified = keptModified;
    });

    // The document now has one card per side: the chosen card in front and, on the back, the other
    // side's card at the same index, or a new empty card when that side is shorter.
    m_frontCards.clear();
    m_backCards.clear();
    m_frontCards.push_back(std::move(keptOwn[index]));
    if (index < keptOther.size())
        m_backCards.push_back(std::move(keptOther[index]));
    else
        AppendEmptyCards(m_backCards, 1);
    m_horizontal = horizontal;
    m_oneCardPerBlock = 1;
    m_labelReverse = 0;
    // A single print flag, set, for the single card.
    m_printFlags.assign(1, 1);
    m_currentSide = &m_frontCards;

    // The folders are created before listing; names are the designs already saved for this
    // orientation.
    CreateUserDesignFolders();
    std::vector<std::string> names;
    ListUserDesigns(names, horizontal);
    // The dialog works on the document while it is in its one-card design state.
    dialog(*this, horizontal, names);
}

BOOL CKadri7Doc::ApplyDesignFile(const std::filesystem::path& path, CVxPartsPage* card, BOOL frontShown)
{
    if (!card)
        return 0;
    // The design is read apart, without the application: opening it must
    // not touch the printer or the person prompts.
    CKadri7Doc design;
    // A file that fails to open or has no front card leaves the card as it was and returns 0.
    if (!design.OnOpenDocument(path) || design.m_frontCards.empty())
        return 0;
    // The card is emptied and then receives a copy of the design's front card; the opposite card
    // is not replaced.
    card->RemoveAll();
    CVxPartsPage* opposite = GetOppositeCard(frontShown, card);
    CopyCard(card, design.m_frontCards.front().get());
    // Without data merge, text frames on the card and on its opposite side lose their person-field
    // binding and keep the text they showed.
    if (!m_merge.dataMerge) {
        UnbindTextFrames(card);
        UnbindTextFrames(opposite);
    }
    RefitBackgrounds();
    if (m_view)
        m_view->InvalidateAll(1);
    return 1;
}

void CKadri7Doc::FixFaceNames(CardList& cards)
{
    // The application's face list is preferred; without an application or a list,
    // InstalledFaceList is used.
    const CFontFaceList* appFaces = m_app ? m_app->GetInstalledFaces() : nullptr;
    const CFontFaceList& installed = appFaces ? *appFaces : InstalledFaceList();
    // Visits only the top-level parts of every card, through GetPartAt.
    const auto forEachPart = [&cards](auto&& visit) {
        for (const auto& card : cards)
            for (int32_t i = 0; i < card->GetPartCount(); ++i)
                visit(*card->GetPartAt(i));
    };

    // Merge frames name a face for Latin letters too. The class is looked
    // up by its tag: a failed dynamic_cast for each of thousands of objects
    // costs more than the rest of the pass.
    const RuntimeClass* const frameClass = RuntimeClassOf<CVxFrameParts>();
    // First pass: gathers each distinct face name once, in the order first seen; names is reused
    // for each part.
    FaceNameList used;
    FaceNameList names;
    forEachPart([&](CVxParts& part) {
        names.clear();
        part.GetParam(propFaceNames, &names, 0);
        if (part.IsKindOf(frameClass))
            part.GetParam(propAlphaFaceNames, &names, 0);
        for (const std::string& name : names)
            if (std::find(used.begin(), used.end(), name) == used.end())
                used.push_back(name);
    });
    // A name the installed list knows is kept: the installed faces and the
    // substitution table's names whose faces are installed.
    FaceNameReplaceList replacements;
    std::string fallback;
    for (const std::string& name : used) {
        // Empty and installed names are kept; the fallback is computed once, and only when some
        // name is missing.
        if (name.empty() || installed.FindIndex(name) >= 0)
            continue;
        if (fallback.empty())
            fallback = DefaultFace(installed);
        // Every missing name maps to the same fallback: two missing faces both become, say, the
        // profile's face when it is installed.
        replacements.emplace_back(name, fallback);
    }
    // When every name is installed, the parts are not touched.
    if (replacements.empty())
        return;
    forEachPart([&](CVxParts& part) {
        // Second pass: each part receives the whole replacement list, for its Latin face names too
        // when it is a frame.
        part.SetParam(propFaceNames, &replacements, 0);
        if (part.IsKindOf(frameClass))
            part.SetParam(propAlphaFaceNames, &replacements, 0);
    });
}
