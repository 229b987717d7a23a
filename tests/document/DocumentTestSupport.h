/*
 * Builds label papers, fake services and byte-level save and load helpers for the document tests.
 * FixedPaper and FreePaper make papers from blocks or boxes, and TwoBlocksOf2x5 is the 20-label
 * paper most tests use. FakeView and FakeApp answer the document from public fields that a test
 * sets first, and record what the document asks so the test can read it afterwards. SaveBytes and
 * LoadBytes run the document's Serialize through an Archive over a MemoryStream without touching
 * disk. InkOf counts the pixels a part draws, and a MessageLog answers and collects any message
 * box shown while it is alive.
 */
#pragma once
// Papers, a recording editing view and application, and a file builder
// shared by the document tests.
#include "app/document/DocumentAppServices.h"
#include "app/document/EditViewServices.h"
#include "app/document/Kadri7Doc.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/dc/FontFaceList.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace doc_test {

// A block of labels of w x h at the given column and row positions.
inline FORMDATA_FIXED Block(std::vector<double> columns, std::vector<double> rows, double w, double h,
                            int32_t shape = kFormShapeRect)
{
    // No checks are made here: the label count is the number of columns times the number of rows,
    // so two columns and five rows give 10 labels.
    FORMDATA_FIXED block;
    block.columns = std::move(columns);
    block.rows = std::move(rows);
    block.width = w;
    block.height = h;
    block.shape = shape;
    return block;
}

// An A4 fixed grid in 0.1 mm with the blocks on both sides.
inline FORMDATA FixedPaper(std::vector<FORMDATA_FIXED> blocks)
{
    // Front takes a copy of the blocks before Back takes them by move, so both sides get the same
    // grid; reversing the two lines would leave Front empty.
    FORMDATA paper;
    paper.UnitCode = kFormUnitTenthMm;
    paper.LayoutKind = kFormLayoutFixed;
    paper.CompanyName = Sjis("テスト");
    paper.ProductName = "T-1";
    paper.Front.blocks = blocks;
    paper.Back.blocks = std::move(blocks);
    return paper;
}

// Two blocks: 2 x 5 cards of 900 x 550 on the left half, 2 x 5 on the right.
inline FORMDATA TwoBlocksOf2x5()
{
    // Each block has 2 columns and 5 rows, so the paper holds 20 labels. In the left block, 100 +
    // 900 = 1000 and 650 - 100 = 550, so neighbouring labels touch without a gap. The right
    // block's labels are 450 wide.
    return FixedPaper({Block({100, 1000}, {100, 650, 1200, 1750, 2300}, 900, 550),
                       Block({1100, 1600}, {100, 650, 1200, 1750, 2300}, 450, 550)});
}

inline FORMDATA FreePaper(const std::vector<DRect>& boxes)
{
    // The unit is left at its default. Each box becomes a free label placed at its left and top,
    // sized by its Width() and Height(). The back side copies the front, so both sides hold the
    // same labels in the same order.
    FORMDATA paper;
    paper.LayoutKind = kFormLayoutFree;
    for (const DRect& box : boxes) {
        FORMDATA_FREE label;
        label.x = box.left;
        label.y = box.top;
        label.width = box.Width();
        label.height = box.Height();
        paper.Front.labels.push_back(label);
    }
    paper.Back.labels = paper.Front.labels;
    return paper;
}

// Puts the parts on the page and groups them; answers the group.
inline CVxGroupParts* AddGroup(CVxPartsPage& page, const std::vector<CVxParts*>& parts)
{
    // Clearing the selection first makes the group take only these parts. The page takes each new
    // part and selects it, and whatever GroupSelection returns for the page is handed to
    // InsertPartBelow along with the new group.
    page.Deselect(nullptr);
    for (CVxParts* part : parts) {
        page.AddPart(part);
        page.Select(part, 0);
    }
    auto* group = new CVxGroupParts;
    page.InsertPartBelow(group, group->GroupSelection(&page));
    return group;
}

// A picture of w x h in one colour.
inline std::unique_ptr<CDIB> Picture(int w, int h, QRgb colour)
{
    // The image is filled with one colour, converted by DibFromQImage and attached to a new CDIB
    // that the caller owns through the unique_ptr.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    auto dib = std::make_unique<CDIB>();
    dib->Attach(DibFromQImage(image));
    return dib;
}

// An editing view that records what the document asks of it.
class FakeView : public EditViewServices {
public:
    // These answers are fixed or come from the public fields below, so a test can check that the
    // document passes them through unchanged.
    int32_t IsSheetView() override { return sheetView; }
    int32_t IsFrontSideShown() override { return frontShown; }
    CVxPartsPage* GetCurrentCard() override { return currentCard; }
    int32_t GetCurrentCardIndex() override { return 7; }
    COLORREF GetDeskColour() override { return 0x123456; }
    CVxEventDefine* GetHost() override { return &host; }
    int32_t GetToolMode() override { return toolMode; }
    int32_t ToolTemplateTakesLine() override { return 1; }
    // Every requested size is recorded, even when makeThumbnails is false and null is returned.
    // Front and back pictures differ in size (40 x 30 against 24 x 34), so a test can tell which
    // side was rendered.
    std::unique_ptr<CDIB> RenderThumbnail(int32_t maxSize, int32_t front) override
    {
        thumbnailSizes.push_back(maxSize);
        if (!makeThumbnails)
            return nullptr;
        return Picture(front ? 40 : 24, front ? 30 : 34, front ? 0xFF2080C0 : 0xFFC08020);
    }
    void ResetToFirstCard(int32_t zoom) override { Log("ResetToFirstCard", zoom); }
    void ClearHistory() override { Log("ClearHistory"); }
    void InvalidateAll(int32_t erase) override { Log("InvalidateAll", erase); }
    void OnUpdate(int32_t hint, CVxParts*) override { Log("OnUpdate", hint); }
    void RequestPersonsToPrint() override { Log("RequestPersonsToPrint"); }
    void UpdateModeStatusText() override { Log("UpdateModeStatusText"); }
    void PartsListAddPart(CVxParts*, int32_t selected, int32_t) override { Log("PartsListAddPart", selected); }
    void PartsListRemovePart(CVxParts*, int32_t purge) override { Log("PartsListRemovePart", purge); }
    FramePrintSettings GetFramePrintSettings() override { return frame; }
    void SetFramePrintSettings(const FramePrintSettings& settings) override { frame = settings; }
    void SetCopies(int32_t n) override { copies = n; }
    void SetPaperCheck(int32_t check) override { paperCheck = check; }
    int32_t SendPrintCommand() override { return Log("SendPrintCommand"); }
    int32_t InsertFramePart(CVxParts* p) override { return Log("InsertFramePart", p); }
    int32_t SetBackground(CVxBackGround*, int32_t noUndo) override { return Log("SetBackground", noUndo); }
    void ActivateEditView(int32_t keep) override { Log("ActivateEditView", keep); }
    int32_t InsertPartCentred(CVxParts* p) override { return Log("InsertPartCentred", p); }
    int32_t LoadPictureIntoPart(CVxParts* p) override { return Log("LoadPictureIntoPart", p); }
    int32_t InsertStampPart(CVxParts* p) override { return Log("InsertStampPart", p); }
    int32_t InsertArtTextPart(CVxParts* p) override { return Log("InsertArtTextPart", p); }
    int32_t InsertScannedImage() override { return Log("InsertScannedImage"); }
    int32_t LoadPictureAndInsert(CVxParts* p) override { return Log("LoadPictureAndInsert", p); }
    int32_t InsertCalendarPart(CVxParts* p) override { return Log("InsertCalendarPart", p); }
    int32_t InsertBarcodePart(CVxParts* p) override { return Log("InsertBarcodePart", p); }
    int32_t DeletePart(CVxParts* p) override { return Log("DeletePart", p); }
    int32_t SetDecoFrameFill(CVxParts* p, const FILL_PARAM&, CVxImageItem*) override { return Log("SetDecoFrameFill", p); }
    int32_t RefreshPartAfterEdit(CVxParts*, int32_t kind) override { return Log("RefreshPartAfterEdit", kind); }
    // Only a negative n gets singleSelection back; any other n gets 0.
    int32_t HasSelection(int32_t n) override { return n < 0 ? singleSelection : 0; }
    CVxParts* FindDecoFramePart() override { Log("FindDecoFramePart"); return nullptr; }
    int32_t StartShapeTool(int32_t kind) override { return Log("StartShapeTool", kind); }
    void SetToolTemplateStyle(const std::array<int32_t, 6>& style) override { Log("SetToolTemplateStyle", style[0]); }
    void CancelPendingDrawing() override { Log("CancelPendingDrawing"); }
    void CopyLabelToPositions(const std::vector<uint32_t>*) override { Log("CopyLabelToPositions"); }
    void CopyLabelToAll() override { Log("CopyLabelToAll"); }
    void CopyLabelToRow() override { Log("CopyLabelToRow"); }
    void CopyLabelToColumn() override { Log("CopyLabelToColumn"); }
    void ClearLabel() override { Log("ClearLabel"); }
    void UseEditAccelerators(int32_t flag) override { Log("UseEditAccelerators", flag); }
    int32_t ApplyFontToMergeFrames(int32_t mode, const std::string&, CVxParts*) override
    {
        return Log("ApplyFontToMergeFrames", mode);
    }

    // Each call as "Name" or "Name(arg)"; answers 1 for the forwarders' results.
    int32_t Log(const std::string& name) { calls.push_back(name); return 1; }
    int32_t Log(const std::string& name, int32_t arg)
    {
        calls.push_back(name + "(" + std::to_string(arg) + ")");
        return 1;
    }
    // A part is logged only as "(part)" or "(null)", so calls compare as plain strings with no
    // addresses in them.
    int32_t Log(const std::string& name, CVxParts* part)
    {
        calls.push_back(name + (part ? "(part)" : "(null)"));
        return 1;
    }

    // Holds calls in the order the document made them.
    std::vector<std::string> calls;
    std::vector<int32_t> thumbnailSizes;
    bool makeThumbnails = true;
    int32_t sheetView = 0;
    int32_t frontShown = 1;
    int32_t toolMode = 0;
    int32_t singleSelection = 0;
    int32_t copies = 0;
    // Starts at -1, so a test can tell a SetPaperCheck(0) call from no call at all.
    int32_t paperCheck = -1;
    FramePrintSettings frame{2, 1, 1, 1};
    CVxPartsPage* currentCard = nullptr;
    CVxEventDefine host;
};

// An application with fixed settings that records the printer set-ups.
class FakeApp : public DocumentAppServices {
public:
    // Registers two font faces in CP932 through Sjis. The entry is zero-initialised, so the copied
    // name, which is written without a terminator, still ends in a zero byte as long as it is
    // shorter than the field.
    FakeApp()
    {
        for (const char* name : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
            ENUMLOGFONTA entry{};
            const std::string face = Sjis(name);
            std::memcpy(entry.elfLogFont.lfFaceName, face.data(), face.size());
            faces.Add(entry);
        }
    }
    // Null while record is unset; the model tests show OnNewDocument then keeps the paper and
    // cards it already has.
    const NewDocumentRecord* GetNewDocumentRecord() override { return record ? &*record : nullptr; }
    int32_t GetSeveralPersonsSetting() override { return severalPersons; }
    int32_t GetWithoutPersonDataSetting() override { return withoutPersonData; }
    int32_t GetPhotoModeSetting() override { return photoMode; }
    void SetupPrinterForDocument(CKadri7Doc&) override { ++printerSetups; }
    const CFontFaceList* GetInstalledFaces() override { return &faces; }
    std::filesystem::path GetDocumentsFolder() override { return "/documents"; }
    // Keeps the proposed name and folder for the test to inspect. It answers chosenPath, which is
    // nullopt until a test sets it.
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path& proposed, const std::string&,
                                                        const std::string&, const std::filesystem::path& folder) override
    {
        proposedName = proposed;
        initialFolder = folder;
        return chosenPath;
    }
    void DocumentSaved(CKadri7Doc&) override {}
    void SetToolButtonChecked(int32_t command, int32_t checked) override
    {
        // Packs both values into one number, so command 5 checked gives 51.
        buttonStates.push_back(command * 10 + checked);
    }
    int32_t GetPersonCount() override { return persons; }
    int32_t AnyPersonSelected() override { return anySelected; }
    int32_t HasCurrentPerson() override { return persons > 0; }
    // Counts each call, then answers personChosen through the comma operator.
    int32_t SelectPersonRecord() override { return ++personChoices, personChosen; }
    int32_t GetBackEndKind() override { return backEnd; }
    int32_t IsRollPaper(const FORMDATA&) override { return rollPaper; }
    int32_t IsPhotoPaper(const FORMDATA&) override { return photoPaper; }
    int32_t ExtensionPrintsRoll() override { return 1; }
    int32_t ExtensionPhotoPaper(const FORMDATA&) override { return 7; }

    CFontFaceList faces;
    std::optional<NewDocumentRecord> record;
    int32_t severalPersons = 0, withoutPersonData = 0, photoMode = 0;
    int32_t printerSetups = 0;
    int32_t persons = 0, anySelected = 0;
    int32_t personChoices = 0, personChosen = 1;
    int32_t backEnd = kBackEndPlain, rollPaper = 0, photoPaper = 0;
    std::filesystem::path proposedName, initialFolder;
    std::optional<std::filesystem::path> chosenPath;
    std::vector<int32_t> buttonStates;
};

// A document with the recording application on the two-block paper, one
// design for all the labels of a block, its cards made.
struct TwoBlockDocument {
    // The paper and the one-card-per-block choice are set before ResetCards, so the cards it
    // builds match them: two cards for the two blocks.
    TwoBlockDocument()
    {
        doc.SetAppServices(&app);
        doc.Paper() = TwoBlocksOf2x5();
        doc.SetOneCardPerBlock(1);
        doc.ResetCards(0);
    }
    CVxPartsPage& Front() { return *doc.FrontCards()[0]; }

    FakeApp app;
    CKadri7Doc doc;
};

// Writes a document into bytes as a save does.
inline std::vector<uint8_t> SaveBytes(CKadri7Doc& doc, const std::string& name = "test.kd5")
{
    // The document is registered with the archive before Serialize, the same way LoadBytes does
    // it. TakeBytes hands over what the stream holds.
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, name);
    SetPartsDocument(ar, &doc);
    doc.Serialize(ar);
    return stream.TakeBytes();
}

// Reads bytes into a document as an open does (the exception escapes).
inline void LoadBytes(CKadri7Doc& doc, const std::vector<uint8_t>& bytes, const std::string& name = "test.kd5")
{
    // Nothing here catches an exception, so a test can expect the throw from a bad byte sequence.
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, name);
    SetPartsDocument(ar, &doc);
    doc.Serialize(ar);
}

// The pixels a part leaves on a white 1000 x 600 image with the origin in
// the middle, drawn for the screen or for paper.
inline int32_t InkOf(CVxParts& part, bool paper = false)
{
    // The viewport origin at 500, 300 puts the part's (0, 0) at the image centre. The inner scope
    // destroys the DC before the pixels are read, and the loop counts every pixel that is not pure
    // white.
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDeviceCaps caps;
        caps.width = caps.physicalWidth = image.width();
        caps.height = caps.physicalHeight = image.height();
        caps.printing = paper;
        caps.rasterOps = !paper; // the screen's back buffer reads back, paper does not
        GdiDC dc(image, caps);
        dc.SetViewportOrg(500, 300);
        part.Draw(dc, nullptr);
    }
    int32_t ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

// Collects the message boxes shown while it lives, answering each.
class MessageLog {
public:
    // The answerer is installed for the object's lifetime. It converts each box's text from CP932
    // to UTF-8, stores it, and gives every box the same answer (OK by default).
    explicit MessageLog(int32_t answer = message_box::idOk)
        : m_answerer([this, answer](const message_box::Request& request) {
              texts.push_back(cp932::ToUtf8(request.text));
              return answer;
          })
    {
    }
    std::vector<std::string> texts;

private:
    message_box::ScopedAnswerer m_answerer;
};

// The message of a save over file that failed for cause (UTF-8).
inline std::string SaveFailedText(const std::filesystem::path& file, const std::string& cause)
{
    // The path is converted to CP932 and back to UTF-8, so it reads as the document's message
    // shows it.
    return "ドキュメントを保存することに失敗しました。\n保存先: " + cp932::ToUtf8(path_text::ToCp932(file)) +
           "\n原因: " + cause;
}

// A save of doc over path (holding before) that fails: it is told with the
// file and the cause, the file keeps its bytes, the document stays modified
// and no work file is left beside it.
inline void ExpectSaveFailsKeepingTheFile(CKadri7Doc& doc, const std::filesystem::path& path,
                                          const std::vector<uint8_t>& before, const std::string& cause)
{
    // Expects exactly one message, the save failure. The final count of 1 assumes the folder held
    // only path before the call.
    MessageLog log;
    EXPECT_EQ(doc.DoSave(path), 0);
    EXPECT_EQ(log.texts, std::vector<std::string>{SaveFailedText(path, cause)});
    EXPECT_EQ(test_support::ReadFile(path), before);
    EXPECT_EQ(doc.IsModified(), 1);
    const auto files = std::distance(std::filesystem::directory_iterator(path.parent_path()),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1) << "no work file left";
}

} // namespace doc_test
