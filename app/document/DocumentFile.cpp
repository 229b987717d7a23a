// The document file: the banner, the version, the preview pictures, the face
// list, the paper, the cards and the settings. Version 0x7500 is written;
// 0x300, 0x400, 0x500 and every version from 0x1000 on are read.
#include "app/document/DocumentAppServices.h"
#include "app/document/DocumentStrings.h"
#include "app/document/Kadri7Doc.h"
#include "framework/bitmap/Dib.h"
#include "framework/dc/FontFaceList.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <cstring>
#include <stdexcept>

namespace {
constexpr int32_t kVersion300 = 0x300;
constexpr int32_t kVersion400 = 0x400;
constexpr int32_t kVersion500 = 0x500;
constexpr int32_t kVersion1000 = 0x1000; // back cards, label reverse, back texts; no legacy block
constexpr int32_t kVersion2000 = 0x2000; // photo mode

// Preview kinds.
constexpr int32_t kPreviewNone = 0;
constexpr int32_t kPreviewRaw = 1;
constexpr int32_t kPreviewCompressed = 2;
constexpr int32_t kPreviewTwoCompressed = 3;

// A page record takes at least its 16-bit parts count.
constexpr uint64_t kMinCardBytes = 2;
// A legacy record takes at least its value and an empty string list.
constexpr uint64_t kMinLegacyRecordBytes = 6;

constexpr uint32_t kSaveCommand = 57603;

std::vector<std::string> ReadStringList(Archive& ar)
{
    std::vector<std::string> strings(ar.ReadCheckedCount(1));
    for (std::string& text : strings)
        text = ar.ReadString();
    return strings;
}

// The paper, the choices that go with it and the settings: what a failed
// read puts back.
struct DocumentState {
    FORMDATA paper;
    int32_t horizontal, oneCardPerBlock, labelReverse, reserveValue, photoMode;
    DocumentPrintSettings print;
    NumberingSettings numbering;
    MergeSettings merge;
    HeaderFooterSettings headerFooter;
};

// The message the user sees for a failed read.
uint32_t LoadFailureMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ArchiveException& e) {
        switch (e.GetCause()) {
        case ArchiveException::endOfFile:
        case ArchiveException::badIndex:
        case ArchiveException::badClass:
        case ArchiveException::badSchema:
            return doc_string::kInvalidFormat;
        default:
            return doc_string::kFailedToOpen;
        }
    } catch (...) {
        return doc_string::kFailedToOpen;
    }
}

void Report(uint32_t message) { message_box::Show(string_table::Load(message), message_box::iconExclamation); }
} // namespace

std::string CKadri7Doc::Banner() { return Sjis("カドリTenra for Windows"); }

bool CKadri7Doc::FileHasPreview(int32_t version)
{
    return version == kVersion400 || version == kVersion500 || version >= kVersion1000;
}

void CKadri7Doc::Serialize(Archive& ar)
{
    if (ar.IsStoring())
        StoreFile(ar);
    else
        LoadFile(ar);
}

// --- Writing ---------------------------------------------------------------

void CKadri7Doc::StoreFile(Archive& ar)
{
    uint8_t banner[kBannerSize] = {};
    const std::string text = Banner();
    std::memcpy(banner, text.data(), text.size());
    ar.WriteBytes(banner, sizeof banner);
    ar << int32_t(kFileVersion);
    StorePreview(ar);

    if (CFontFaceList* faces = m_app ? m_app->GetInstalledFaces() : nullptr)
        faces->Serialize(ar);
    else
        ar << uint32_t(0);

    m_paper.Serialize(ar);
    ar << m_horizontal << m_oneCardPerBlock << m_labelReverse << int32_t(m_frontCards.size());
    for (auto& card : m_frontCards)
        card->Serialize(ar);
    for (auto& card : m_backCards)
        card->Serialize(ar);
    ar << m_reserveValue;
    StoreSettings(ar);
    const uint8_t zeros[kTrailerSize] = {};
    ar.WriteBytes(zeros, sizeof zeros);
}

void CKadri7Doc::StorePreview(Archive& ar)
{
    std::unique_ptr<CDIB> front, back;
    if (m_view) {
        const DPoint card = GetCardSize(m_view->GetCurrentCard());
        const char* key = card.y > card.x ? "デザイン縦長" : "デザイン横長";
        const int32_t size = Profile::User().GetInt("Config", Sjis(key), 220);
        front = m_view->RenderThumbnail(size - 4, 1);
        if (front)
            back = m_view->RenderThumbnail(size - 4, 0);
    }
    if (!front || !back) {
        ar << kPreviewNone;
        return;
    }
    ar << kPreviewTwoCompressed;
    front->SerializeCompressed(ar);
    back->SerializeCompressed(ar);
}

void CKadri7Doc::StoreSettings(Archive& ar)
{
    ar << m_numbering.numberPrinted << m_numbering.numberSkipped << m_numbering.continueAcrossCopies;
    ar << m_merge.dataMerge << m_merge.selectedOnly << m_merge.countPerPerson << m_merge.cardsPerPerson
       << m_merge.severalPersons;
    ar << m_photoMode << m_print.usePrintFlags << m_print.offsetX << m_print.offsetY;
    const HeaderFooterSettings& hf = m_headerFooter;
    ar << hf.headerAlign << hf.headerMargin << hf.headerTexts[0] << hf.headerTexts[1];
    ar << hf.footerAlign << hf.footerMargin << hf.footerTexts[0] << hf.footerTexts[1];
    ar << hf.face << uint32_t(hf.colour) << hf.size;
}

// --- Reading ---------------------------------------------------------------

void CKadri7Doc::LoadFile(Archive& ar)
{
    const DocumentState before{m_paper,        m_horizontal, m_oneCardPerBlock, m_labelReverse,
                               m_reserveValue, m_photoMode,  m_print,           m_numbering,
                               m_merge,        m_headerFooter};
    try {
        m_frontCards.clear();
        m_backCards.clear();
        ResetLegacyData();
        ClearPreviews();

        char banner[kBannerSize];
        ar.ReadBytes(banner, sizeof banner);
        int32_t version = 0;
        ar >> version;
        m_fileVersion = version;
        ar.SetFileVersion(version);
        if (std::string(banner, strnlen(banner, sizeof banner)) != Banner() && !IsDesignFilePath(ar.FileName()))
            ar.Fail(ArchiveException::badIndex);
        if (FileHasPreview(version))
            LoadPreview(ar);
        else if (version != kVersion300)
            ar.Fail(ArchiveException::badIndex);

        CFontFaceList temporary;
        (m_storedFonts ? *m_storedFonts : temporary).Serialize(ar);

        m_paper.Serialize(ar);
        ar >> m_horizontal >> m_oneCardPerBlock;
        m_labelReverse = 0;
        if (version >= kVersion1000)
            ar >> m_labelReverse;
        int32_t count = 0;
        ar >> count;
        if (count < 0)
            ar.Fail(ArchiveException::badIndex);
        LoadCards(ar, m_frontCards, count);
        if (version >= kVersion1000)
            LoadCards(ar, m_backCards, count);
        else
            AppendEmptyCards(m_backCards, std::size_t(count));

        m_reserveValue = 0;
        if (version == kVersion500 || version >= kVersion1000)
            ar >> m_reserveValue;
        if (version < kVersion1000)
            LoadLegacy(ar);
        LoadSettings(ar, version);
    } catch (...) {
        m_paper = before.paper;
        m_horizontal = before.horizontal;
        m_oneCardPerBlock = before.oneCardPerBlock;
        m_labelReverse = before.labelReverse;
        m_reserveValue = before.reserveValue;
        m_photoMode = before.photoMode;
        m_print = before.print;
        m_numbering = before.numbering;
        m_merge = before.merge;
        m_headerFooter = before.headerFooter;
        ResetLegacyData();
        m_fileVersion = kFileVersion;
        ResetAfterLoadError();
        throw;
    }
    m_merge.selectedOnly = 1;
    m_merge.countPerPerson = 1;
    m_print.usePrintFlags = 0;
    ReconcileCards();
    ResetPrintFlags();
    m_fileVersion = kFileVersion;
}

void CKadri7Doc::LoadPreview(Archive& ar)
{
    int32_t kind = kPreviewNone;
    ar >> kind;
    const auto read = [&ar](bool compressed) {
        auto picture = std::make_unique<CDIB>();
        if (compressed)
            picture->SerializeCompressed(ar);
        else
            picture->Serialize(ar);
        return picture;
    };
    if (kind == kPreviewRaw || kind == kPreviewCompressed) {
        m_previews[0] = read(kind == kPreviewCompressed);
    } else if (kind == kPreviewTwoCompressed) {
        m_previews[0] = read(true);
        m_previews[1] = read(true);
    }
}

void CKadri7Doc::LoadCards(Archive& ar, CardList& cards, int32_t count)
{
    ar.RequireBytes(uint64_t(count) * kMinCardBytes);
    cards.reserve(cards.size() + std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        cards.push_back(std::make_unique<CVxPartsPage>(this));
        cards.back()->Serialize(ar);
    }
}

void CKadri7Doc::LoadLegacy(Archive& ar)
{
    int32_t valueCount = 0;
    ar >> valueCount;
    if (valueCount < 0 || valueCount > LegacyData::kMaxValues)
        throw std::invalid_argument("too many legacy values");
    m_legacy.values.resize(std::size_t(valueCount));
    for (int32_t& value : m_legacy.values)
        ar >> value;
    m_legacy.strings = ReadStringList(ar);
    int32_t recordCount = 0;
    ar >> recordCount;
    if (recordCount < 0)
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(recordCount) * kMinLegacyRecordBytes);
    m_legacy.records.resize(std::size_t(recordCount));
    for (LegacyData::Record& record : m_legacy.records) {
        ar >> record.value;
        record.strings = ReadStringList(ar);
    }
}

void CKadri7Doc::LoadSettings(Archive& ar, int32_t version)
{
    ar >> m_numbering.numberPrinted >> m_numbering.numberSkipped >> m_numbering.continueAcrossCopies;
    ar >> m_merge.dataMerge >> m_merge.selectedOnly >> m_merge.countPerPerson >> m_merge.cardsPerPerson >>
        m_merge.severalPersons;
    m_photoMode = 0;
    if (version >= kVersion2000)
        ar >> m_photoMode;
    ar >> m_print.usePrintFlags >> m_print.offsetX >> m_print.offsetY;
    HeaderFooterSettings& hf = m_headerFooter;
    ar >> hf.headerAlign >> hf.headerMargin >> hf.headerTexts[0];
    hf.headerTexts[1].clear();
    if (version >= kVersion1000)
        ar >> hf.headerTexts[1];
    ar >> hf.footerAlign >> hf.footerMargin >> hf.footerTexts[0];
    hf.footerTexts[1].clear();
    if (version >= kVersion1000)
        ar >> hf.footerTexts[1];
    uint32_t colour = 0;
    ar >> hf.face >> colour >> hf.size;
    hf.colour = colour;
}

// --- Opening and saving ----------------------------------------------------

BOOL CKadri7Doc::OnOpenDocument(const std::filesystem::path& path)
{
    // A file that cannot be opened leaves the document as it is.
    std::unique_ptr<FileStream> stream;
    try {
        stream = std::make_unique<FileStream>(path, FileStream::Mode::read);
    } catch (const std::exception&) {
        Report(doc_string::kFailedToOpen);
        return 0;
    }
    CFontFaceList storedFonts;
    m_storedFonts = &storedFonts;
    DeleteContents();
    try {
        Archive ar(*stream, Archive::Mode::load, path.string());
        SetPartsDocument(ar, this);
        Serialize(ar);
    } catch (...) {
        m_storedFonts = nullptr;
        Report(LoadFailureMessage(std::current_exception()));
        return 0;
    }
    m_pathName = path;
    m_title = cp932::FromUtf8(path.filename().string());
    SetModifiedFlag(0);
    if (m_view) {
        m_view->InvalidateAll(1);
        if (m_merge.dataMerge && !(m_app && m_app->GetSeveralPersonsSetting() == 0 && m_app->HasCurrentPerson()))
            m_view->RequestPersonsToPrint();
    }
    if (m_app && !IsDesignFilePath(path))
        m_app->SetupPrinterForDocument(*this);
    m_storedFonts = nullptr;
    return 1;
}

void CKadri7Doc::SaveToFile(const std::filesystem::path& path)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, path.string());
    SetPartsDocument(ar, this);
    Serialize(ar);
    if (!WriteFileAtomically(path, stream.Bytes()))
        throw std::runtime_error("the file could not be written");
}

BOOL CKadri7Doc::DoSave(const std::filesystem::path& path, BOOL replace)
{
    std::filesystem::path target = path;
    if (target.empty()) {
        if (!m_app)
            return 0;
        std::filesystem::path folder = cp932::ToUtf8(Profile::User().GetString("Config", "DefaultFolder", ""));
        if (folder.empty())
            folder = m_app->GetDocumentsFolder();
        m_app->SetToolButtonChecked(kSaveCommand, 1);
        const auto chosen = m_app->ChooseSavePath(ProposeSaveName(replace), Sjis("カドリTenra5形式(*.kd5)|*.kd5|"),
                                                  "kd5", folder);
        m_app->SetToolButtonChecked(kSaveCommand, 0);
        if (!chosen)
            return 0;
        target = *chosen;
    }
    try {
        SaveToFile(target);
    } catch (...) {
        Report(doc_string::kFailedToSave);
        return 0;
    }
    SetModifiedFlag(0);
    if (replace) {
        m_pathName = target;
        m_title = cp932::FromUtf8(target.filename().string());
    }
    return 1;
}
