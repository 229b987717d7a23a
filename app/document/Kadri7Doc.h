#pragma once
// CKadri7Doc: the one document of the program. It holds the paper, one front
// and one back card per card position of that paper, a print flag per label,
// the print, merge, numbering and header/footer settings, the two preview
// pictures of its file and the attributes of the next figure drawn. The
// application reuses the object for every new and opened document, so what
// a new document does not set carries over from the previous one.
//
// Card positions: on a fixed grid one per block when all labels of a block
// share one design (one card per block 1), else one per label; one per label
// with free labels; one on a plain sheet. The front and back card lists
// always have that many cards; the print flags one per label.
#include "app/document/CardContentsNotice.h"
#include "app/document/DocumentLock.h"
#include "app/document/EditViewServices.h"
#include "framework/geometry/Geometry.h"
#include "framework/params/DrawParams.h"
#include "framework/parts/PartsDocument.h"
#include "paper/FormData.h"
#include "text/TextRecords.h"
#include "platform/core/FileStamp.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class Archive;
class CDIB;
class CFontFaceList;
class CVxBackGround;
class CVxEventDefine;
class CVxParts;
class CVxPartsPage;
class DocumentAppServices;

using CardList = std::vector<std::unique_ptr<CVxPartsPage>>;

// Side codes of the label lookups.
constexpr int32_t kSideShown = 0;
constexpr int32_t kSideFront = 1;
constexpr int32_t kSideBack = 2;

// The print job: sides, position correction and the per-label flags' use.
struct DocumentPrintSettings {
    int32_t printSide = 0;        // 0 front only, 1 back only, 2 both sides
    int32_t startWithBack = 0;    // with both sides: the back first
    int32_t noAlternateSides = 0; // with both sides: 1 = not alternately
    int32_t offsetX = 0;          // 0.1 mm
    int32_t offsetY = 0;
    int32_t usePrintFlags = 0;    // stored; 0 after reading and on paper changes
};

// Running numbers of serial-number objects.
struct NumberingSettings {
    int32_t numberPrinted = 0;        // advance with every printed label
    int32_t numberSkipped = 0;        // also over labels not printed
    int32_t continueAcrossCopies = 1; // 0: restart with every copy
};

// Person data merged into the cards.
struct MergeSettings {
    int32_t dataMerge = 1;
    int16_t selectedOnly = 1;   // forced to 1 when a file is read
    int16_t countPerPerson = 1; // forced to 1 when a file is read
    int16_t cardsPerPerson = 1;
    int32_t severalPersons = 0; // 0 one person fills the sheet, 1 several
};

// Header and footer of printed sheets: alignment 0 none, 1 left, 2 centre,
// 3 right; margins in 0.1 mm; texts [0] front, [1] back sheets; size in
// tenths of a point.
struct HeaderFooterSettings {
    int32_t headerAlign = 0;
    int32_t headerMargin = 150;
    std::array<std::string, 2> headerTexts;
    int32_t footerAlign = 0;
    int32_t footerMargin = 150;
    std::array<std::string, 2> footerTexts;
    std::string face; // CP932; "ＭＳ ゴシック" by default
    COLORREF colour = 0;
    int32_t size = 120;

    HeaderFooterSettings();
};

// Content of files older than 0x1000, read and not used. Without such a
// file: 64 zero values, 64 empty strings and no records.
struct LegacyData {
    static constexpr int32_t kMaxValues = 64;
    struct Record {
        int32_t value = 0;
        std::vector<std::string> strings;
    };
    std::vector<int32_t> values = std::vector<int32_t>(kMaxValues, 0);
    std::vector<std::string> strings = std::vector<std::string>(kMaxValues);
    std::vector<Record> records;
};

// Everything a document file holds, read apart from the document.
struct DocumentFileContent;

// What the next figure drawn takes.
struct NewFigureAttributes {
    LINE_PARAM line;
    ARROW_PARAM arrow;
    FILL_PARAM fill;
    FIGSHAPE_PARAM shape;
    BLOCK_EFFECT_PARAM effect;
    std::array<int32_t, 6> freeCurveStyle{};
};

// What a new free text starts from: its writing values (direction,
// alignment, cross alignment, then the character and line spacing as one
// value), its face and shadow decorations and its style.
struct NewTextBlocks {
    std::array<int32_t, 4> values{1, 0, 0, 0}; // horizontal writing
    TEXT_DECO faceDeco;
    TEXT_DECO shadowDeco;
    TEXT_STYLE style;
};

class CKadri7Doc : public PartsDocument {
public:
    CKadri7Doc();
    virtual ~CKadri7Doc();
    CKadri7Doc(const CKadri7Doc&) = delete;
    CKadri7Doc& operator=(const CKadri7Doc&) = delete;

    // --- Neighbours ---------------------------------------------------------
    void SetAppServices(DocumentAppServices* app) { m_app = app; }
    DocumentAppServices* GetAppServices() const { return m_app; }
    void SetEditView(EditViewServices* view) { m_view = view; }
    EditViewServices* GetEditView() const { return m_view; }
    // "Card contents replaced / part deleted": panes that keep a part listen.
    CardContentsNotice& CardContents() { return m_cardContents; }

    // --- Lifecycle ----------------------------------------------------------
    // Empties the cards of the current side and the view's undo history.
    virtual void DeleteContents();
    BOOL OnNewDocument();
    // Reads the file. A failure is reported to the user, leaves the document
    // exactly as it was (paper, cards, settings, path, modified flag) and
    // answers 0. Cards beyond the paper's positions are dropped, and the user
    // is told how many.
    BOOL OnOpenDocument(const std::filesystem::path& path);
    // Saves to path, or to a place the user chooses when path is empty. The
    // old file is replaced only by a complete new one; a failure is reported.
    // A read-only document asks for another place instead of its own file;
    // a file that changed since it was read or saved is overwritten only
    // when the user agrees.
    BOOL DoSave(const std::filesystem::path& path, BOOL replace = 1);
    // The document of the running program keeps a lock beside its file
    // while it is open; a file another instance holds opens read-only, when
    // the user agrees, and is never saved over.
    void SetLocksFile(BOOL locks) { m_locksFile = locks; }
    BOOL IsReadOnly() const { return m_readOnly; }
    // The name the save-as dialog proposes.
    std::filesystem::path ProposeSaveName(BOOL replace) const;
    // The folder the save dialog opens in: the profile's default folder or
    // the documents folder.
    std::filesystem::path SaveFolder() const;
    // After opening an older or foreign kind: the path name keeps only the
    // name without folder and extension, so the next save asks for a place.
    void ReduceTitleToName();
    // Writes or reads the file form. Reading replaces the content only when
    // the whole file was read; an exception leaves the document unchanged.
    void Serialize(Archive& ar);

    const std::filesystem::path& GetPathName() const { return m_pathName; }
    void SetPathName(const std::filesystem::path& path) { m_pathName = path; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified);

    // Rebuilds empty cards and print flags for the paper; with adopt on and a
    // turned sheet (horizontal flag 0) the paper is turned by the profile's
    // "LabelReverse" direction first.
    void ResetCards(int32_t adoptLabelReverse);
    void ResetLegacyData();
    // Cards per side for the paper and the same-design choice.
    int32_t GetCardPositionCount() const;
    static int32_t CardPositionCount(const FORMDATA& paper, int32_t oneCardPerBlock);
    // The paper of a sheet used turned (horizontal flag 0): turned a quarter
    // in direction; a kind other than the two grids becomes a plain sheet.
    static void TurnForLayout(FORMDATA& paper, int32_t direction);

    // --- The model ----------------------------------------------------------
    FORMDATA& Paper() { return m_paper; }
    const FORMDATA& Paper() const { return m_paper; }
    int32_t GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(int32_t horizontal) { m_horizontal = horizontal; }
    int32_t GetOneCardPerBlock() const { return m_oneCardPerBlock; }
    void SetOneCardPerBlock(int32_t value) { m_oneCardPerBlock = value; }
    int32_t GetLabelReverse() const { return m_labelReverse; }

    const CardList& FrontCards() const { return m_frontCards; }
    const CardList& BackCards() const { return m_backCards; }
    CardList& FrontCards() { return m_frontCards; }
    CardList& BackCards() { return m_backCards; }
    // The cards of the side being edited.
    CardList& CurrentCards() { return *m_currentSide; }
    const CardList& CurrentCards() const { return *m_currentSide; }
    BOOL IsFrontCurrent() const { return m_currentSide == &m_frontCards; }
    int32_t GetCardCount() const { return int32_t(m_frontCards.size()); }
    // Card index of a side (front flag); null outside.
    CVxPartsPage* GetCard(BOOL front, int32_t index) const;

    // One flag per label, 1 = print.
    std::vector<uint32_t>& PrintFlags() { return m_printFlags; }
    const std::vector<uint32_t>& PrintFlags() const { return m_printFlags; }
    void ResetPrintFlags();

    DocumentPrintSettings& Print() { return m_print; }
    const DocumentPrintSettings& Print() const { return m_print; }
    NumberingSettings& Numbering() { return m_numbering; }
    const NumberingSettings& Numbering() const { return m_numbering; }
    MergeSettings& Merge() { return m_merge; }
    const MergeSettings& Merge() const { return m_merge; }
    HeaderFooterSettings& HeaderFooter() { return m_headerFooter; }
    const HeaderFooterSettings& HeaderFooter() const { return m_headerFooter; }
    int32_t GetPhotoMode() const { return m_photoMode; }
    void SetPhotoMode(int32_t mode) { m_photoMode = mode; }
    int32_t GetReserveValue() const { return m_reserveValue; }
    const LegacyData& Legacy() const { return m_legacy; }

    // The version of the file being read (0x7500 otherwise).
    int32_t GetFileVersion() const { return m_fileVersion; }
    // While a file is opened: where the reader keeps the stored face list.
    CFontFaceList* GetStoredFontList() const { return m_storedFonts; }
    void SetStoredFontList(CFontFaceList* list) { m_storedFonts = list; }
    // The pictures of the file read last: [0] front sheet, [1] back sheet.
    const CDIB* GetPreview(int32_t index) const;

    int32_t GetNewDocumentFlag() const { return m_newDocument; }
    void SetNewDocumentFlag(int32_t flag) { m_newDocument = flag; }
    int32_t GetPicturePaneMode() const { return m_picturePaneMode; }
    void SetPicturePaneMode(int32_t mode) { m_picturePaneMode = mode; }
    const NewFigureAttributes& GetNewFigureAttributes() const { return m_newFigure; }
    const NewTextBlocks& GetNewTextBlocks() const { return m_newText; }
    void SetNewFigureAttributes(const LINE_PARAM& line, const ARROW_PARAM& arrow, const FILL_PARAM& fill,
                                const FIGSHAPE_PARAM& shape, const BLOCK_EFFECT_PARAM& effect,
                                const std::array<int32_t, 6>& freeCurveStyle);
    int32_t GetSheetCounter() const { return m_sheetCounter; }
    void SetSheetCounter(int32_t counter) { m_sheetCounter = counter; }
    POINT GetPrintResolution() const { return m_printResolution; }
    void SetPrintResolution(POINT resolution) { m_printResolution = resolution; }

    // --- Sheet geometry -----------------------------------------------------
    DPoint GetSheetSize() const;
    // Exchanged when the sheet is turned (horizontal flag 0).
    DPoint GetOrientedSheetSize() const;
    DRect GetSheetRect() const;
    // 1 portrait, 2 landscape.
    int32_t GetPrintOrientation() const { return m_horizontal == 1 ? 1 : 2; }
    const FormSide& GetLabelList(int32_t side) const;
    // Labels of the side shown, which may have more than the front.
    int32_t ShownLabelCount() const;

    // --- Labels of cards ----------------------------------------------------
    // The block of a card on a fixed grid (front or back, by the list it is
    // in); null for a card in neither list or off the blocks.
    const FORMDATA_FIXED* GetLabelRecordOfCard(const CVxPartsPage* card) const;
    // The free label of a card of the current side (labels of the side shown).
    const FORMDATA_FREE* GetLabelRecordByIndex(const CVxPartsPage* card) const;
    // Width and height of the card's label; the sheet for a plain sheet or no card.
    DPoint GetCardSize(const CVxPartsPage* card) const;
    // Whether the card is taller than wide.
    bool IsPortraitCard(const CVxPartsPage* card) const;
    // The view's current card's size centred on the origin.
    DRect GetCardRect() const;
    // Gaps between the labels of a block (0 for one column or row, never below 0).
    static DPoint GetBlockGaps(const FORMDATA_FIXED& block);
    // The card whose label (of the side shown) contains the point; its label
    // index goes to index. No point: the first card, index 0. Null, index
    // untouched, when no label contains it.
    CVxPartsPage* HitTestCard(const DPoint* point, int32_t* index) const;
    // The card of the current side a label uses; null past the labels.
    CVxPartsPage* GetCardAt(int32_t labelIndex) const;

    // --- Card operations ----------------------------------------------------
    // Makes the front (1) or back (0) list current; answers the card of the
    // same index there.
    CVxPartsPage* SwitchSide(BOOL front, CVxPartsPage* card);
    CVxPartsPage* GetOppositeCard(BOOL front, CVxPartsPage* card) const;
    // Replaces the destination's content by clones of the source's, z-order kept.
    void CopyCard(CVxPartsPage* destination, CVxPartsPage* source);
    static void MoveCards(CardList& destination, CardList& source);
    // Empties cards of the current side, of every label or the flagged ones.
    void ClearCards(const std::vector<uint32_t>* flags);
    // Copy modes of CopyCardToLabels.
    enum CopyMode : int32_t { kCopyAll = 0, kCopyRow = 1, kCopyColumn = 2, kCopySameShape = 3, kCopyFlagged = 4 };
    void CopyCardToLabels(CVxPartsPage* source, int32_t mode, int32_t column, int32_t row,
                          const std::vector<uint32_t>* flags);
    void RefitBackgrounds();
    // Empties the render caches of every front card (after printing).
    void FreeFrontRenderCaches();
    // Asks before clearing the flagged (or all) cards in sheet view.
    void ClearChosenCards(const std::vector<uint32_t>* flags);

    // --- Print support ------------------------------------------------------
    void SetFramePrintSettings(const FramePrintSettings& settings, int32_t copies);
    FramePrintSettings GetFramePrintSettings();
    void SetCopies(int32_t copies);
    void SetPaperCheck(int32_t on);
    int32_t IsRollPaperOnEpson() const;
    int32_t IsPhotoPaperOnBj() const;
    int32_t SendPrintCommand();
    // 0 ready (or no persons needed), -1 no persons at all, 1 none chosen.
    int32_t CheckPersonsToPrint() const;
    void RedrawMergeFrames();
    // The resource number of the document's pattern ("パターン1".."パターン6").
    uint32_t GetPatternStringId() const;
    void ShowPatternInStatusBar();

    // --- Forwarders to the editing view ------------------------------------
    int32_t InsertPart(CVxParts* part);
    int32_t SetBackground(CVxBackGround* background, int32_t noUndo);
    int32_t InsertFigurePart(CVxParts* part);
    int32_t InsertPicture(CVxParts* part);
    int32_t InsertStampPart(CVxParts* part);
    int32_t InsertArtTextPart(CVxParts* part);
    int32_t InsertTwainImage();
    int32_t LoadPictureAndInsert(CVxParts* part);
    int32_t InsertCalendarPart(CVxParts* part);
    int32_t InsertBarcodePart(CVxParts* part);
    int32_t DeletePart(CVxParts* part);
    int32_t SetDecoFrameFill(CVxParts* part, const FILL_PARAM& fill, CVxImageItem* item);
    void SaveUndoSnapshot();
    int32_t UpdatePartAfterEdit(CVxParts* part, int32_t kind);
    CVxParts* GetSingleSelectedPart();
    CVxParts* FindMarkedPicturePart();
    CVxBackGround* GetCurrentBackground();
    int32_t BeginFigureDrawing(int32_t figureKind);
    void ApplyLineToToolPart();
    void SelectArrowTool();
    int32_t GetCurrentCardIndex();
    void CopyCurrentCardToChosen(const std::vector<uint32_t>* flags);
    void CopyCurrentCardToAll();
    void CopyCurrentCardToRow();
    void CopyCurrentCardToColumn();
    void ClearCurrentCard();
    int32_t IsFrontSideShown() const;
    COLORREF GetDeskColour();
    void UseEditAccelerators(int32_t textEditing);
    void InvalidateEditView();
    void InvalidatePart(CVxParts* part);
    int32_t IsDrawingNewPart();
    int32_t SetFrameFont(int32_t mode, const std::string& faceName, CVxParts* skip);

    // --- Registered designs --------------------------------------------------
    // The paper of a design: one free label of the card's size (0.1 mm) on a user sheet.
    static FORMDATA DesignPaper(const DPoint& size);
    // The file of a design name (CP932) in the user data folder: TempUser,
    // then "横長" (horizontal non-zero) or "縦長", then the name and ".DSF".
    static std::filesystem::path GetUserDesignPath(const std::string& name, int32_t horizontal);
    // The orientation folder of the designs kept under a base folder (the
    // user data folder, or a backup folder): base/TempUser/横長 or 縦長.
    static std::filesystem::path GetUserDesignFolder(const std::filesystem::path& base, int32_t horizontal);
    // The "*.DSF" files of a folder (any letter case), by name.
    static std::vector<std::filesystem::path> FindDesignFiles(const std::filesystem::path& folder);
    // Creates TempUser and its two orientation folders where missing.
    static void CreateUserDesignFolders();
    // The titles of the non-empty design files of an orientation.
    static void ListUserDesigns(std::vector<std::string>& names, int32_t horizontal);
    // 0 when the name (CP932) can name a design file, else the message to
    // show: empty, too long (over 100 bytes), or a name that is not a plain
    // file name (a leading ASCII space, \ / : * ? " < > |, "..", control
    // characters).
    static uint32_t CheckDesignName(const std::string& name);
    // Writes the document as the design of that name for its orientation,
    // replacing an older design only by a complete file; 0 when the name is
    // refused or the file cannot be written.
    static BOOL SaveAsUserDesign(const std::string& name, CKadri7Doc& document);
    // The design dialog: it gets the document made a one-card design, the
    // design's orientation and the names registered for it.
    using DesignDialog = std::function<void(CKadri7Doc& design, int32_t horizontal, const std::vector<std::string>& names)>;
    // Makes the document a one-card design of the card (front shown: the
    // card is a front card), runs the dialog and puts paper, cards and
    // settings back, also when the dialog throws.
    void RegisterDesign(CVxPartsPage* card, BOOL frontShown, const DesignDialog& dialog);
    // Replaces the card's content by the design's first front card; without
    // data merge its bound text frames (and those of the opposite card)
    // become free text. 0 when there is no card or the file cannot be read.
    BOOL ApplyDesignFile(const std::filesystem::path& path, CVxPartsPage* card, BOOL frontShown);
    // Faces that are neither installed nor in the substitution table become
    // the default face ("Config"/"DefaultFontJpn", else "ＭＳ 明朝").
    void FixFaceNames(CardList& cards);
    // The face the user chose for new text ("Config"/"DefaultFontJpn"),
    // else "ＭＳ 明朝"; CP932.
    static std::string ChosenDefaultFace();

    // --- Queries on parts ---------------------------------------------------
    // A merge frame bound to a person field, or a group holding one.
    static int32_t IsOrHasBoundFrame(CVxParts* part);

    // --- PartsDocument ------------------------------------------------------
    int32_t IsPartShown(CVxEventDefine* event, CVxParts* part) override;
    // The editing view's display switches show the part (1 without a view).
    int32_t IsPartDisplayed(CVxParts* part);
    void PartsListAddPart(CVxParts* part, int32_t selected, int32_t flag) override;
    void PartsListRemovePart(CVxParts* part, int32_t purge) override;
    void UpdateAllViews(int32_t hint, CVxParts* part) override;
    void SetModifiedFlag() override { SetModifiedFlag(1); }

    // The file's first 64 bytes begin with this text (CP932).
    static std::string Banner();
    static constexpr std::size_t kBannerSize = 64;
    // The banner and the version.
    static constexpr std::size_t kHeaderSize = kBannerSize + 4;
    static constexpr int32_t kFileVersion = 0x7500;
    static constexpr std::size_t kTrailerSize = 128;
    // Whether files of the version hold the preview block (0x400, 0x500 and
    // from 0x1000 on; 0x300 files have none).
    static bool FileHasPreview(int32_t version);

private:
    void StoreFile(Archive& ar);
    void StorePreview(Archive& ar);
    void StoreSettings(Archive& ar);
    // Reads the banner and the version; refuses (bad index) a file that is
    // no document, or one of a version this reader does not take. Answers
    // the version.
    static int32_t ReadFileHeader(Archive& ar);
    // Reads a whole file into content that the document does not use yet.
    std::unique_ptr<DocumentFileContent> ReadFile(Archive& ar);
    // Puts what a file held in place of the document's content, with the
    // cards reconciled; answers how many cards the paper had no position for.
    int32_t AdoptFileContent(DocumentFileContent& content);
    // Pads or cuts both card lists to the paper's card positions.
    void ReconcileCards();
    void AppendEmptyCards(CardList& cards, std::size_t count);
    // The side of a card (1 front, 0 back) and its index; -1 when in neither.
    int32_t FindCard(const CVxPartsPage* card, BOOL& front) const;
    // Writes the document over path; answers why the file was kept as it
    // was (a system error or a SaveRefusal), empty when it was written.
    std::error_code SaveToFile(const std::filesystem::path& path);
    // Whether path is the document's own file as it was read or last saved.
    bool IsOwnFile(const std::filesystem::path& path) const;
    // Forgets the file: its lock, read-only state and stamp.
    void ForgetFile();

    DocumentAppServices* m_app = nullptr;
    EditViewServices* m_view = nullptr;
    CardContentsNotice m_cardContents;
    std::filesystem::path m_pathName;
    DocumentLock m_fileLock;
    BOOL m_locksFile = 0;
    BOOL m_readOnly = 0;
    FileStamp m_fileStamp; // the file as it was read or last saved
    std::string m_title; // CP932
    BOOL m_modified = 0;

    CardList* m_currentSide = &m_frontCards;
    FORMDATA m_paper;
    int32_t m_horizontal = 1;
    int32_t m_oneCardPerBlock = 1;
    int32_t m_labelReverse = 0;
    CardList m_frontCards;
    std::vector<uint32_t> m_printFlags;
    CardList m_backCards;
    int32_t m_reserveValue = 1;
    LegacyData m_legacy;
    DocumentPrintSettings m_print;
    NumberingSettings m_numbering;
    MergeSettings m_merge;
    int32_t m_photoMode = 0;
    HeaderFooterSettings m_headerFooter;
    int32_t m_fileVersion = kFileVersion;
    CFontFaceList* m_storedFonts = nullptr;
    std::array<std::unique_ptr<CDIB>, 2> m_previews;
    int32_t m_newDocument = 0;
    int32_t m_picturePaneMode = 0;
    NewFigureAttributes m_newFigure;
    NewTextBlocks m_newText;
    int32_t m_sheetCounter = 0;
    POINT m_printResolution{600, 600};
};

// The snapping tolerances of the editing view: b - 6 < a < b + 6, b - 3 < a < b + 3.
int32_t IsWithin6(double a, double b);
int32_t IsWithin3(double a, double b);

// Whether a path names a design file (extension "DSF", any case).
bool IsDesignFilePath(const std::filesystem::path& path);
