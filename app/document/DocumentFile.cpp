// The document file: the banner, the version, the preview pictures, the face
// list, the paper, the cards and the settings. Version 0x7500 is written;
// 0x300, 0x400, 0x500 and every version from 0x1000 on are read.
#include "app/document/DocumentAppServices.h"
#include "app/document/DocumentFileSize.h"
#include "app/document/DocumentStrings.h"
#include "app/document/Kadri7Doc.h"
#include "framework/bitmap/Dib.h"
#include "framework/dc/FontFaceList.h"
#include "framework/parts/PartsPage.h"
#include "pictures/MissingPicture.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/WholeFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/WrittenCheck.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SafeAnswer.h"
#include "resources/StringTable.h"
#include "resources/SystemErrorText.h"
#include "platform/core/PathText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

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
// A legacy string takes at least its length byte.
constexpr uint64_t kMinLegacyStringBytes = 1;
// The most items of one legacy list (the strings, the records, the strings
// of one record): far more than old files hold. Each list is also bounded
// by the bytes left, so the whole block stays within the file's size.
constexpr uint32_t kMaxLegacyListItems = 0x100000;

constexpr uint32_t kSaveCommand = 57603;

// A legacy string list, bounded by its own limit and by the bytes left.
std::vector<std::string> ReadStringList(Archive& ar)
{
    std::vector<std::string> strings(ar.ReadCheckedCount(kMinLegacyStringBytes, kMaxLegacyListItems));
    for (std::string& text : strings)
        text = ar.ReadString();
    return strings;
}

// The message the user sees for a failed read. Readers refuse damaged
// content, a stored value outside the range its field allows, as a bad
// index: an unexpected file format. Any other failure, as an invalid
// argument, is a failure to open.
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

// The system's reason why path does not open for reading; 0 when it opens now.
int OpenErrorOf(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// The message for a file that could not be opened: a folder or a FIFO is
// named as such, anything else is named with the system's reason.
std::string OpenFailureMessage(OpenFailure failure, const std::filesystem::path& path)
{
    const std::string name = path_text::ToCp932(path);
    switch (failure) {
    case OpenFailure::folder: return string_table::LoadWith(own_string::kOpenedFolder, name);
    case OpenFailure::notRegular: return string_table::LoadWith(own_string::kNotARegularFile, name);
    default:
        if (const int error = OpenErrorOf(path))
            return string_table::LoadFormat(own_string::kOpenFailedBecause, {name, SystemErrorText(error)});
        return string_table::Load(doc_string::kFailedToOpen);
    }
}

// The message for a failed save: the failure, then the file and why.
std::string SaveFailureMessage(const std::error_code& failure, const std::filesystem::path& path)
{
    std::string cause;
    if (failure == SaveRefusal::notRegularFile)
        cause = string_table::Load(own_string::kSaveTargetNotAFile);
    else if (failure == SaveRefusal::notProduced)
        cause = string_table::Load(own_string::kDocumentNotStored);
    else if (failure == SaveRefusal::notReadBack)
        cause = string_table::Load(own_string::kSavedFileNotReadBack);
    else
        cause = SystemErrorText(failure);
    return string_table::Load(doc_string::kFailedToSave) + "\n" +
           string_table::LoadFormat(own_string::kSaveFailedAt, {path_text::ToCp932(path), cause});
}

void Report(const std::string& text) { message_box::Show(text, message_box::iconExclamation); }

void Report(uint32_t message) { Report(string_table::Load(message)); }

// The file's name in the messages (CP932).
std::string NameOf(const std::filesystem::path& path) { return path_text::ToCp932(path.filename()); }

// A question about the file; safeStyle is kYesIsSafe when はい changes nothing.
bool Ask(uint32_t message, const std::filesystem::path& path, uint32_t safeStyle = 0)
{
    return message_box::Show(string_table::LoadWith(message, NameOf(path)),
                             message_box::yesNo | message_box::iconQuestion | safeStyle) == message_box::idYes;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) || a.lexically_normal() == b.lexically_normal();
}

} // namespace

// Everything a document file holds. A file is read into one of these and put
// in place only when the whole file was read, so a refused or damaged file
// leaves the open document exactly as it was.
struct DocumentFileContent {
    std::array<std::unique_ptr<CDIB>, 2> previews;
    CFontFaceList faces;
    FORMDATA paper;
    int32_t horizontal = 1;
    int32_t oneCardPerBlock = 1;
    int32_t labelReverse = 0;
    CardList frontCards;
    CardList backCards;
    int32_t reserveValue = 0;
    LegacyData legacy;
    NumberingSettings numbering;
    MergeSettings merge;
    int32_t photoMode = 0;
    DocumentPrintSettings print; // starts as the document's: the file holds only some fields
    HeaderFooterSettings headerFooter;
};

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
        AdoptFileContent(*ReadFile(ar));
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

    if (const CFontFaceList* faces = m_app ? m_app->GetInstalledFaces() : nullptr)
        faces->Store(ar);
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

namespace {
void LoadPreview(Archive& ar, DocumentFileContent& content)
{
    int32_t kind = kPreviewNone;
    ar >> kind;
    const auto read = [&ar](bool compressed) {
        auto picture = std::make_unique<CDIB>();
        if (compressed)
            picture->SerializeCompressed(ar);
        else
            picture->Serialize(ar);
        // A damaged picture is read past and left out.
        return picture->IsEmpty() ? nullptr : std::move(picture);
    };
    if (kind == kPreviewRaw || kind == kPreviewCompressed) {
        content.previews[0] = read(kind == kPreviewCompressed);
    } else if (kind == kPreviewTwoCompressed) {
        content.previews[0] = read(true);
        content.previews[1] = read(true);
    }
}

void LoadCards(Archive& ar, PartsDocument* document, CardList& cards, int32_t count)
{
    ar.RequireBytes(uint64_t(count) * kMinCardBytes);
    cards.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        cards.push_back(std::make_unique<CVxPartsPage>(document));
        cards.back()->Serialize(ar);
    }
}

void LoadLegacy(Archive& ar, LegacyData& legacy)
{
    int32_t valueCount = 0;
    ar >> valueCount;
    if (valueCount < 0)
        ar.Fail(ArchiveException::badIndex);
    // More values than the legacy block ever held is an argument the reader
    // cannot take, not damage: the open fails rather than the format.
    if (valueCount > LegacyData::kMaxValues)
        throw std::invalid_argument("more legacy values than a document holds");
    legacy.values.resize(std::size_t(valueCount));
    for (int32_t& value : legacy.values)
        ar >> value;
    legacy.strings = ReadStringList(ar);
    int32_t recordCount = 0;
    ar >> recordCount;
    if (recordCount < 0 || uint32_t(recordCount) > kMaxLegacyListItems)
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(recordCount) * kMinLegacyRecordBytes);
    legacy.records.resize(std::size_t(recordCount));
    for (LegacyData::Record& record : legacy.records) {
        ar >> record.value;
        record.strings = ReadStringList(ar);
    }
}

void LoadSettings(Archive& ar, int32_t version, DocumentFileContent& content)
{
    NumberingSettings& numbering = content.numbering;
    ar >> numbering.numberPrinted >> numbering.numberSkipped >> numbering.continueAcrossCopies;
    MergeSettings& merge = content.merge;
    ar >> merge.dataMerge >> merge.selectedOnly >> merge.countPerPerson >> merge.cardsPerPerson >>
        merge.severalPersons;
    if (version >= kVersion2000)
        ar >> content.photoMode;
    ar >> content.print.usePrintFlags >> content.print.offsetX >> content.print.offsetY;
    HeaderFooterSettings& hf = content.headerFooter;
    ar >> hf.headerAlign >> hf.headerMargin >> hf.headerTexts[0];
    if (version >= kVersion1000)
        ar >> hf.headerTexts[1];
    ar >> hf.footerAlign >> hf.footerMargin >> hf.footerTexts[0];
    if (version >= kVersion1000)
        ar >> hf.footerTexts[1];
    uint32_t colour = 0;
    ar >> hf.face >> colour >> hf.size;
    hf.colour = colour;
    merge.selectedOnly = 1;
    merge.countPerPerson = 1;
    content.print.usePrintFlags = 0;
}
} // namespace

int32_t CKadri7Doc::ReadFileHeader(Archive& ar)
{
    char banner[kBannerSize];
    ar.ReadBytes(banner, sizeof banner);
    int32_t version = 0;
    ar >> version;
    if (std::string(banner, strnlen(banner, sizeof banner)) != Banner() && !IsDesignFilePath(ar.FileName()))
        ar.Fail(ArchiveException::badIndex);
    if (!FileHasPreview(version) && version != kVersion300)
        ar.Fail(ArchiveException::badIndex);
    return version;
}

std::unique_ptr<DocumentFileContent> CKadri7Doc::ReadFile(Archive& ar)
{
    // The version of the file being read, for whoever asks while it is read.
    struct VersionScope {
        int32_t& version;
        ~VersionScope() { version = kFileVersion; }
    } versionScope{m_fileVersion};

    auto holder = std::make_unique<DocumentFileContent>();
    DocumentFileContent& content = *holder;
    content.print = m_print;
    const int32_t version = ReadFileHeader(ar);
    m_fileVersion = version;
    ar.SetFileVersion(version);
    if (FileHasPreview(version))
        LoadPreview(ar, content);

    content.faces.Serialize(ar);
    content.paper.Serialize(ar);
    ar >> content.horizontal >> content.oneCardPerBlock;
    if (version >= kVersion1000)
        ar >> content.labelReverse;
    int32_t count = 0;
    ar >> count;
    // No paper has more card positions than labels.
    if (count < 0 || count > kMaxFormLabels)
        ar.Fail(ArchiveException::badIndex);
    LoadCards(ar, this, content.frontCards, count);
    // Older files have no back cards: the empty ones come with the reconciling.
    if (version >= kVersion1000)
        LoadCards(ar, this, content.backCards, count);

    if (version == kVersion500 || version >= kVersion1000)
        ar >> content.reserveValue;
    if (version < kVersion1000)
        LoadLegacy(ar, content.legacy);
    LoadSettings(ar, version, content);
    return holder;
}

int32_t CKadri7Doc::AdoptFileContent(DocumentFileContent& content)
{
    std::swap(m_previews, content.previews);
    if (m_storedFonts)
        m_storedFonts->Swap(content.faces);
    // Moved, not copied: a copy would mirror a back side the paper lacks.
    std::swap(m_paper, content.paper);
    m_horizontal = content.horizontal;
    m_oneCardPerBlock = content.oneCardPerBlock;
    m_labelReverse = content.labelReverse;
    std::swap(m_frontCards, content.frontCards);
    std::swap(m_backCards, content.backCards);
    m_reserveValue = content.reserveValue;
    std::swap(m_legacy, content.legacy);
    m_numbering = content.numbering;
    m_merge = content.merge;
    m_photoMode = content.photoMode;
    m_print = content.print;
    std::swap(m_headerFooter, content.headerFooter);
    const int32_t dropped = std::max(int32_t(m_frontCards.size()) - GetCardPositionCount(), 0);
    // A file may hold fewer cards than positions, as one saved when only the
    // front's labels had cards on a sheet whose back has more: every label
    // gets an empty card here, and the next save stores them.
    ReconcileCards();
    ResetPrintFlags();
    m_cardContents.ContentsReplaced(nullptr);
    return dropped;
}

// --- Opening and saving ----------------------------------------------------

BOOL CKadri7Doc::OnOpenDocument(const std::filesystem::path& path)
{
    // Nothing of the document changes before the whole file was read.
    BOOL readOnly = 0;
    if (m_locksFile && !m_fileLock.Claim(path)) {
        // Read-only, the file is never written: opening it changes nothing.
        if (!Ask(own_string::kAskOpenReadOnly, path, message_box::kYesIsSafe))
            return 0;
        readOnly = 1;
    }
    ScopeExit dropClaim([this] { m_fileLock.Drop(); });
    const FileStamp stamp = FileStamp::Of(path);
    // The file is read once and parsed from memory, and only after its
    // header showed a document: another file is refused without being read.
    const FileStartCheck header{kHeaderSize, [&path](std::span<const uint8_t> start) {
                                    MemoryStream stream(start.data(), start.size());
                                    Archive ar(stream, Archive::Mode::load, path.string());
                                    ReadFileHeader(ar);
                                }};
    std::unique_ptr<DocumentFileContent> content;
    MissingPictureReport missingPictures;
    try {
        WholeFileStream stream(path, kMaxDocumentFileBytes, header);
        Archive ar(stream, Archive::Mode::load, path.string());
        SetPartsDocument(ar, this);
        content = ReadFile(ar);
    } catch (const FileTooLargeError&) {
        Report(string_table::LoadWith(doc_string::kFileTooLarge, path_text::ToCp932(path)));
        return 0;
    } catch (const FileOpenError& e) {
        Report(OpenFailureMessage(e.Failure(), path));
        return 0;
    } catch (...) {
        Report(LoadFailureMessage(std::current_exception()));
        return 0;
    }
    DeleteContents();
    const int32_t dropped = AdoptFileContent(*content);
    FixFaceNames(m_frontCards);
    FixFaceNames(m_backCards);
    m_pathName = path;
    m_fileLock.Keep();
    m_readOnly = readOnly;
    m_fileStamp = stamp;
    m_title = NameOf(path);
    SetModifiedFlag(0);
    if (m_view) {
        m_view->InvalidateAll(1);
        if (m_merge.dataMerge && !(m_app && m_app->GetSeveralPersonsSetting() == 0 && m_app->HasCurrentPerson()))
            m_view->RequestPersonsToPrint();
    }
    if (m_app && !IsDesignFilePath(path))
        m_app->SetupPrinterForDocument(*this);
    missingPictures.Show();
    if (dropped > 0)
        Report(string_table::LoadWith(doc_string::kCardsDropped, std::to_string(dropped)));
    return 1;
}

std::error_code CKadri7Doc::SaveToFile(const std::filesystem::path& path)
{
    MemoryStream stream;
    try {
        Archive ar(stream, Archive::Mode::store, path.string());
        SetPartsDocument(ar, this);
        Serialize(ar);
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    } catch (...) {
        return SaveRefusal::notProduced;
    }
    // A file larger than an open reads would not open again.
    if (stream.Size() > kMaxDocumentFileBytes)
        return std::make_error_code(std::errc::file_too_large);
    // The work file replaces the old one only when it reads back as an open
    // reads it, into content that is thrown away. A missing picture is not
    // looked for: the check asks nothing.
    const auto readsBack = [this, &path](const std::vector<uint8_t>& written) {
        try {
            MemoryStream file(written);
            Archive reader(file, Archive::Mode::load, path.string());
            SetPartsDocument(reader, this);
            const QuietPictureSearch quiet;
            ReadFile(reader);
            return true;
        } catch (...) {
            return false;
        }
    };
    return WriteFileAtomicallyChecked(
        path, [&stream](const FileSink& write) { return write(stream.Bytes()); }, readsBack);
}

std::filesystem::path CKadri7Doc::SaveFolder() const
{
    std::filesystem::path folder = path_text::FromCp932(Profile::User().GetString("Config", "DefaultFolder", ""));
    if (folder.empty() && m_app)
        folder = m_app->GetDocumentsFolder();
    return folder;
}

bool CKadri7Doc::IsOwnFile(const std::filesystem::path& path) const
{
    return m_fileStamp.exists && !m_pathName.empty() && SameFile(path, m_pathName);
}

void CKadri7Doc::ForgetFile()
{
    m_fileLock.Release();
    m_readOnly = 0;
    m_fileStamp = {};
}

BOOL CKadri7Doc::DoSave(const std::filesystem::path& path, BOOL replace)
{
    std::filesystem::path target = path;
    // Another instance has the file open: the document goes elsewhere.
    if (m_readOnly && !target.empty() && SameFile(target, m_pathName))
        target.clear();
    if (target.empty()) {
        if (!m_app)
            return 0;
        m_app->SetToolButtonChecked(kSaveCommand, 1);
        const auto chosen = m_app->ChooseSavePath(ProposeSaveName(replace), Sjis("カドリTenra5形式(*.kd5)|*.kd5|"),
                                                  "kd5", SaveFolder());
        m_app->SetToolButtonChecked(kSaveCommand, 0);
        if (!chosen)
            return 0;
        target = *chosen;
    }
    if (m_locksFile && !m_fileLock.Claim(target)) {
        Report(string_table::LoadWith(own_string::kSaveTargetInUse, NameOf(target)));
        return 0;
    }
    ScopeExit dropClaim([this] { m_fileLock.Drop(); });
    // Whatever changed the file since this document read or saved it is
    // kept unless the user wants it replaced.
    if (IsOwnFile(target)) {
        const FileStamp now = FileStamp::Of(target);
        if (now.exists && now != m_fileStamp && !Ask(own_string::kAskOverwriteChanged, target))
            return 0;
    }
    if (const std::error_code failure = SaveToFile(target)) {
        Report(SaveFailureMessage(failure, target));
        return 0;
    }
    SetModifiedFlag(0);
    if (replace) {
        m_pathName = target;
        m_fileLock.Keep();
        m_readOnly = 0;
        m_fileStamp = FileStamp::Of(target);
        m_title = NameOf(target);
        if (m_app)
            m_app->DocumentSaved(*this);
    }
    return 1;
}
