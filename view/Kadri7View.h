#pragma once
// CKadri7View: the editing view in pane (0,0) of the main window. It shows
// the current card, or in the sheet view the whole sheet, maps document
// units to the screen with its zoom (ViewMapping), scrolls, and paints desk,
// paper, grid, the card through the document's renderer, printable area and
// guide lines into a back buffer that paintEvent shows. Only what was
// invalidated is drawn again; an expose with nothing invalid only blits, so
// feedback drawn into the buffer stays.
#include "app/document/CardContentsNotice.h"
#include "view/EditCommandTarget.h"
#include "app/print/PrintPlan.h"
#include "app/render/DocumentRenderer.h"
#include "framework/bitmap/PackedDib.h"
#include "framework/parts/PartsViewPort.h"
#include "framework/tools/ToolSet.h"
#include "view/HostRules.h"
#include "view/PartUnderlay.h"
#include "view/ViewMapping.h"
#include "view/ViewSettings.h"
#include "view/ZoomRules.h"

#include <QAbstractScrollArea>
#include <array>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>

class CKadri7Doc;
class CKadri7Event;
class PersonFieldSource;
class PositionPageLogic;
class PrintOutput;
class QMenu;
class MainWindowServices;
class CVxEventDefine;
class Profile;

class CKadri7View : public QAbstractScrollArea,
                    public PartsViewPort,
                    public SheetDrawView,
                    public EditViewServices,
                    public EditCommandTarget {
    Q_OBJECT
public:
    // Display switches of ToggleDisplay.
    enum DisplayKind : int32_t { kShowObjects = 0, kShowBackground = 1, kShowDecoFrames = 2 };

    // frame may be null (the view alone); the profile holds the preferences.
    CKadri7View(CKadri7Doc& document, MainWindowServices* frame, Profile& profile, QWidget* parent = nullptr);
    ~CKadri7View() override;

    CKadri7Doc& Document() { return m_doc; }
    DocumentRenderer& Renderer() { return m_renderer; }
    CVxEventDefine& Host();
    CKadri7Event& Event() { return *m_host; }
    CVxToolSet& Tools() { return m_tools; }
    Profile& GetProfile() { return m_profile; }
    const std::optional<PrinterMetrics>& GetPrinterMetrics() const { return m_metrics; }
    // The persons merge frames show (null: none).
    void SetPersonFields(const PersonFieldSource* persons);
    const PersonFieldSource* GetPersonFields() const { return m_persons; }
    const ViewMapping& Mapping() const { return m_mapping; }
    const ViewSettings& Settings() const { return m_settings; }
    Guidelines& GetGuidelines() { return m_guidelines; }
    COLORREF GetDeskColour() override { return m_deskColour; }
    // Valid printer metrics (null: none); they frame the printable area.
    void SetPrinterMetrics(const std::optional<PrinterMetrics>& metrics);

    // --- Cards --------------------------------------------------------------
    // The document's first card of the side shown becomes current; with fit
    // the zoom fits the whole card; the saved guide lines replace the lists.
    void ResetToFirstCard(int32_t fit) override;
    int32_t GetCurrentCardIndex() override { return m_cardIndex; }
    // Keeps the current card one of the document's cards of the side shown.
    void EnsureCurrentCard();
    // The card's (sheet view: the sheet's) rectangle centred on the origin.
    DRect GetShownRect() const;

    // --- Zoom and scrolling ---------------------------------------------------
    double GetFitZoom() const;
    int32_t GetZoomMode() const { return m_zoomMode; }
    double GetFixedZoom() const { return m_fixedZoom; }
    void UpdateScrollSizes(bool centre, const DPoint* point);
    int32_t ZoomIn(const DPoint* point);
    int32_t ZoomOut(const DPoint* point);
    void SetZoomPreset(int32_t command);
    void ZoomFitWhole();
    void Rescroll();
    int32_t CanZoomIn() const { return GetFitZoom() < zoom_rules::kMaxZoom; }
    int32_t CanZoomOut() const { return GetFitZoom() > zoom_rules::kMinZoom; }
    int32_t IsZoomFitWhole() const { return m_zoomMode == zoom_rules::kZoomFitWhole; }
    int32_t IsZoomPreset(int32_t command) const;
    // The zoom popup under the tool bar's zoom button; sets the chosen preset.
    void OpenZoomPopup(const RECT& anchor);

    // --- Settings, switches and status texts ----------------------------------
    void LoadSettings();
    void LoadDeskColour(int32_t front);
    void ToggleDisplay(int32_t kind);
    int32_t IsDisplayOn(int32_t kind) const { return m_display[kind]; }
    int32_t IsPartDisplayed(CVxParts* part) override;
    void SetBlockFrameView(int32_t mode);
    void LoadGuidelines() { m_guidelines.Load(m_profile); }
    void SaveGuidelines() { m_guidelines.Save(m_profile); }
    void ShowCursorPosition(POINT device, int32_t show);
    void ShowSizeText(double width, double height);
    void UpdateModeStatusText() override;

    // --- Commands of the view ---------------------------------------------------
    void ToggleSheetView();
    void ToggleCardSide();
    void ToggleGridShow();
    void ToggleGridSnap();
    void EditGridSettings();
    void AddGuidelines();
    void ClearGuidelines();
    void ToggleGuidelineSnap();
    // Command 32977: the paper dialog, then the document on the chosen paper.
    void ChangePaper();
    // After a paper change: the first front card shown, panes and printer
    // brought up to date.
    void ShowChangedPaper();
    // The one place where a paper change drops the undo history and tells
    // the panes that every card's contents were replaced.
    void AfterPaperChange();

    // --- Selection services ---------------------------------------------------
    int32_t HasSelection(int32_t n) override;
    int32_t IsSelected(const CVxParts* part) const;
    CVxParts* GetSingleSelectedPart() const;
    void SetPartOrder(const std::vector<CVxParts*>& parts);
    // Repaints the part's area after a change of the part alone: the view
    // keeps what lies under the part for the repaints of its next changes.
    void InvalidatePart(CVxParts* part) override;
    void SetDocModified();

    // --- Painting ---------------------------------------------------------------
    // One frame onto a DC prepared with the view's mapping.
    void OnDraw(GdiDC& dc);
    // The current card (sheet view: the sheet) as a packed DIB of (width + 4)
    // x (height + 4) pixels mapping the logical rectangle onto width x height;
    // the depth follows the reference DC. Empty when it cannot be made.
    DibBlock RenderToDib(const GdiDC& reference, int32_t width, int32_t height, SIZE windowExt, const RECT& logical);
    // Cards that several labels share hold the merged content of the label
    // drawn last; this brings the current card's merge frames back to the
    // current label's person, as the card view shows them (a drawing of the
    // card that nobody sees).
    void ShowCurrentLabelInFrames();
    // The back buffer, drawn up to date.
    const QImage& RenderBuffer();

    // --- PartsViewPort -----------------------------------------------------------
    POINT LogicalToDevice(POINT point) const override { return m_mapping.LogicalToDevice(point); }
    POINT DeviceToLogical(POINT point) const override { return m_mapping.DeviceToLogical(point); }
    bool SetCapture() override;
    void ReleaseCapture() override;
    void InvalidateAll(bool erase) override;
    void InvalidateRect(const RECT& rect, bool erase) override;
    void InvalidateRegion(const QPainterPath& region, bool erase) override;
    void ScrollLine(ScrollDirection direction) override;
    POINT GetScrollPosition() const override { return m_mapping.Scroll(); }
    std::unique_ptr<GdiDC> GetClientDC() override;
    void PrepareDC(GdiDC& dc) override { m_mapping.Prepare(dc); }
    void SetFocus() override { setFocus(); }
    void Activate() override;

    // --- SheetDrawView -----------------------------------------------------------
    int32_t IsSheetView() override { return m_sheetView; }
    int32_t IsFrontSideShown() override { return m_front; }
    CVxPartsPage* GetCurrentCard() override { return m_card; }
    int32_t GetCurrentLabelIndex() override { return m_cardIndex; }
    int32_t TakeCurrentLabelChanged(int32_t& previous) override;
    FramePrintSettings GetFramePrintSettings() override { return m_printSettings; }
    CVxEventDefine* GetHost() override;
    RECT GetPrintableArea() override;
    SheetDrawCounters& DrawCounters() override { return m_counters; }
    int32_t GetPersonIndexForLabel(int32_t sheet, int32_t label) override;
    int32_t CountPrintPages() override;
    // What the persons and the document's merge settings say about the
    // next print job (Kadri7ViewPrint.cpp).
    PrintPlan MakePrintPlan() const;
    // Prints every sheet of the job copies times onto an open output, the
    // side per sheet; progress (may be empty) answers false to cancel.
    // Answers the sheets drawn.
    int32_t PrintDocument(PrintOutput& output, int32_t copies,
                          const std::function<bool(int32_t done, int32_t total)>& progress);
    // 1 to print: the check is off, the printer's paper fits the document's,
    // or the user answers Yes to printing anyway.
    int32_t CheckPrinterPaper(const PrinterPaperFacts& printer);

    // --- EditCommandTarget -----------------------------------------------------
    EditFacts GetEditFacts() override;
    void ExecuteCommand(int32_t id) override;
    // Ends a pending line, figure or polyline (select mode: only when forced).
    void CancelToolAction(bool force) override;
    // The editing commands on the current card (EditCommands.cpp); false
    // for a command that is not one of them.
    bool RunEditCommand(int32_t id);
    // Copy, cut and paste through the system clipboard (ClipboardCommands.cpp).
    bool RunClipboardCommand(int32_t id);
    // Alignment at the clicked point (AlignCommands.cpp): the choices are
    // 0 low edge, 1 middle, 2 high edge, 3 no move on each axis.
    // Asks how to align, then waits for the click (block: on a selected part).
    void StartAlign(bool block);
    void SetAlignChoices(int32_t horizontal, int32_t vertical);
    int32_t PositionAlignAt(double x, double y);
    // 0 when the click is beside every selected part.
    int32_t BlockAlignAt(double x, double y);

    // --- Input (ViewInput.cpp) ----------------------------------------------------
    // Device points of the client area; key flags MK_*.
    void OnLButtonDown(uint32_t keyFlags, POINT point);
    void OnMouseMove(uint32_t keyFlags, POINT point);
    void OnLButtonUp(uint32_t keyFlags, POINT point);
    void OnLButtonDblClk(uint32_t keyFlags, POINT point);
    void OnRButtonDown(uint32_t keyFlags, POINT point);
    void OnKeyDown(uint32_t key, uint32_t keyFlags);
    void OnKeyUp(uint32_t key);
    // A mouse move at the last pointer position, so that a drag follows the
    // Shift and Ctrl keys and the auto-scroll without the mouse moving.
    void RepostMouseMove(uint32_t keyFlags);
    // The context menu at a screen point (keyboard: at the client's corner).
    void OnContextMenu(QPoint screen, bool keyboard);
    // The menu the context menu shows now (null when it shows none); the
    // caller owns it.
    QMenu* BuildContextMenu();
    void EndInPlaceWork();
    void UndoLastChange();
    void RedoLastChange();
    int32_t CanUndoNow() const;
    int32_t CanRedoNow() const;
    // The side panes and the commands follow the selection.
    void OnSelectionChanged();
    // An undo step was taken: the undo and redo buttons follow once the
    // change in hand is done.
    void OnHistoryChanged();
    void RunFrameCommand(int32_t id);

    int32_t GetClickMode() const { return m_clickMode; }
    void SetClickMode(int32_t mode) { m_clickMode = mode; }
    int32_t IsContinuous() const { return m_continuous; }
    void SetContinuous(int32_t on) { m_continuous = on; }
    int32_t IsPolylineEdit() const { return m_polylineEdit; }
    // Where the last left press in card view was, and when (ms since the epoch).
    DPoint GetPasteAnchor() const { return m_pasteAnchor; }
    int64_t GetLastClickTime() const { return m_lastClickTime; }
    bool HasMouseCapture() const;
    void SetViewCursor(view_cursor::Id cursor);
    view_cursor::Id GetViewCursor() const { return m_cursor; }

    // --- Adding objects, the side pane, merge fields (Kadri7ViewEdit.cpp) ---------
    // Each answers 1 when it changed the current card.
    // A merge frame sized to its content, centred and selected.
    int32_t InsertFramePart(CVxParts* part) override;
    // A part whose box starts at the origin, centred and selected.
    int32_t InsertPartCentred(CVxParts* part) override;
    // null detaches the background (the caller keeps it); a background with
    // fill kind none removes the card's one (the caller keeps the argument);
    // one with a fill becomes the card's.
    int32_t SetBackground(CVxBackGround* background, int32_t noUndo) override;
    // The current card's background; a card without one gets a white solid
    // background first, without an undo step. Null without a card.
    CVxBackGround* EnsureCardBackground();
    int32_t DeletePart(CVxParts* part) override;
    // Re-measures a part a property page changed (mode per sheet).
    int32_t RefreshPartAfterEdit(CVxParts* part, int32_t mode) override;
    // The side pane shows the pane of the selected object and holds it.
    void SyncSidePane();
    // The merge-field commands (33138-33195): rebind the selected bound
    // frame; without one, insert a new frame bound to the field.
    void OnMergeFieldCommand(int32_t id);
    void ApplyMergeField(int32_t id);
    void OnOtherMergeField();
    static bool IsMergeFieldCommand(int32_t id) { return id >= 33138 && id <= 33195; }
    // Ends in-place editing of the card's active object.
    void EndInPlaceEdit();
    void DeselectAllForList();
    void EndEditOnRightClick();

    // --- Shape tools (Kadri7ViewShapes.cpp) ------------------------------------------
    // Kinds 0 line, 1-4 figures, 5 polyline, 99 pen stroke; 0 for others
    // and in the sheet view.
    int32_t StartShapeTool(int32_t kind) override;
    // The rectangle tool with a new free text: the next drag places a text.
    void StartFreeTextTool();
    // The card's open pen strokes become one group on top, selected unless
    // the document keeps continuous drawing on.
    void GroupContinuousPolylines();
    // The pen's template takes the stored 24-byte line block.
    void SetToolTemplateStyle(const std::array<int32_t, 6>& style) override;

    // --- What the document asks of the view (Kadri7ViewServices.cpp) ----------------
    // The view registers itself with its document while it lives.
    int32_t GetToolMode() override;
    int32_t ToolTemplateTakesLine() override;
    // The whole sheet of a side as a picture whose longer relative side is
    // at most maxSize pixels; null when it cannot be made.
    std::unique_ptr<CDIB> RenderThumbnail(int32_t maxSize, int32_t front) override;
    void ClearHistory() override;
    void InvalidateAll(int32_t erase) override { InvalidateAll(erase != 0); }
    // Hints: 0, 1 everything; 2 the part; 3 the panes follow the selection.
    void OnUpdate(int32_t hint, CVxParts* part) override;
    // After a document with data merge was opened: OnChoosePerson runs once
    // the opening is done.
    void RequestPersonsToPrint() override;
    // With persons stored, the name chooser; the card shows the persons
    // chosen there. Answers 1.
    int32_t OnChoosePerson();
    void PartsListAddPart(CVxParts* part, int32_t selected, int32_t flag) override;
    void PartsListRemovePart(CVxParts* part, int32_t purge) override;
    // The print settings sheet's frame lines, guides, bleed and crop marks.
    void SetFramePrintSettings(const FramePrintSettings& settings) override { m_printSettings = settings; }
    void SetCopies(int32_t copies) override { m_copies = copies; }
    int32_t GetCopies() const { return m_copies; }
    // The paper check before a job: 0 skips it.
    void SetPaperCheck(int32_t check) override { m_paperCheck = check; }
    int32_t GetPaperCheck() const { return m_paperCheck; }
    int32_t SendPrintCommand() override;
    // Brings the view forward; the keep-continuous flag holds meanwhile.
    void ActivateEditView(int32_t keepContinuous) override;
    int32_t IsKeepContinuous() const { return m_keepContinuous; }
    // Loads the file named by a new picture object's path and puts the
    // picture on the card, as a new object or, when the user agrees, in the
    // place of the selected picture: 1 when the card took the object; 2 when
    // another object went on the card (a metafile object for a metafile
    // file, or the replacement of the selected picture; the caller keeps the
    // given object); 0 when nothing was loaded.
    int32_t LoadPictureIntoPart(CVxParts* part) override;
    // Puts the replacement of old (see MakeReplacement) on the card at old's
    // z-order place and selects it; old stays on the card.
    CVxParts* PlaceReplacement(std::unique_ptr<CVxParts> replacement, CVxParts& old);
    // The photo road (LoadPictureAndInsert): the picture file loaded, turned
    // and sized to cover the current card, added on top unselected.
    void OrientPictureToCard(CVxParts* part);
    void SizePictureToCard(CVxParts* part);
    int32_t IsDecoFramePicture(CVxParts* part);
    // The scanner choice (the scanner settings command).
    void SelectTwainSource();
    // Before a Photo CD picture is read: the stored choices, shown in the
    // Photo CD dialog unless "Config"/"PcdSelect" is 1; 0 when cancelled.
    int32_t GetPhotoCdOptions(int32_t& resolution, int32_t& colour);
    int32_t InsertStampPart(CVxParts* part) override;
    int32_t InsertArtTextPart(CVxParts* part) override;
    int32_t InsertScannedImage() override;
    int32_t LoadPictureAndInsert(CVxParts* part) override;
    int32_t InsertCalendarPart(CVxParts* part) override;
    int32_t InsertBarcodePart(CVxParts* part) override;
    int32_t SetDecoFrameFill(CVxParts* part, const FILL_PARAM& fill, CVxImageItem* item) override;
    // The topmost decorative-frame picture of the card, or null.
    CVxParts* FindDecoFramePart() override;
    void CancelPendingDrawing() override { CancelToolAction(false); }
    void CopyLabelToPositions(const std::vector<uint32_t>* flags) override;
    void CopyLabelToAll() override;
    void CopyLabelToRow() override;
    void CopyLabelToColumn() override;
    void ClearLabel() override;
    void UseEditAccelerators(int32_t textEditing) override;
    // The face goes to every selected merge frame but skip (mode 0 the
    // Japanese face, 1 the alphabet face, 2 the Japanese face for both);
    // answers the frames changed. The caller takes the undo snapshot.
    int32_t ApplyFontToMergeFrames(int32_t mode, const std::string& faceName, CVxParts* skip) override;

    // --- Position and size dialog of one object (Kadri7ViewPosition.cpp) ----------------
    // The properties command: the part's position dialog, applied on OK as
    // one undo step. Each answers 1 when the part changed.
    int32_t ShowPartProperties(CVxParts* part);
    int32_t EditPartProperties(CVxParts* part);
    int32_t EditPicturePosition(CVxParts* part, const PositionPageLogic& page);
    int32_t EditMetafilePosition(CVxParts* part, const PositionPageLogic& page);
    int32_t EditFigurePosition(CVxParts* part, const PositionPageLogic& page);
    int32_t EditArtTextPosition(CVxParts* part, const PositionPageLogic& page);
    int32_t EditBarcodePosition(CVxParts* part, const PositionPageLogic& page, const DRect& box);
    int32_t EditStampPosition(CVxParts* part, const PositionPageLogic& page, const DRect& box);
    int32_t EditGroupPosition(CVxParts* part, const PositionPageLogic& page, const DRect& box);
    int32_t EditCalendarPosition(CVxParts* part, const PositionPageLogic& page);
    int32_t EditFramePosition(CVxParts* part, const PositionPageLogic& page, const DRect& extent);
    // Moves the part so that the left and top of its turned extent (null:
    // as it is now) show the texts; a text that shows the current edge
    // leaves that axis alone.
    void MoveToPosition(CVxParts* part, const std::string& left, const std::string& top, const DRect* extent);

    // --- Label operations of the sheet view (Kadri7ViewLabels.cpp) -------------------
    // The card of the label becomes current, in select mode, with an empty
    // history and the whole card shown at 100 %.
    void SelectCard(int32_t labelIndex);
    // After asking: the source's design onto the target; a move (copy 0)
    // empties the source.
    void DropLabel(CVxPartsPage* target, CVxPartsPage* source, int32_t copy);
    // The copies (CopyLabelTo*) and ClearLabel are the services' members
    // above. After asking: empties the flagged labels (all labels without
    // flags).
    void ClearChosenLabels(const std::vector<uint32_t>* flags);
    // Labels are looked up with data merge on and the person choices off.
    void SaveMergeFlags();
    void RestoreMergeFlags();
    int32_t CanCopyLabels() const;
    int32_t IsDraggingLabel() const { return m_labelDrag; }

    // Invalid area waiting for the next paint, in device pixels (tests and benchmarks).
    const QRegion& PendingRegion() const { return m_dirty; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The pointer's position in the status bar (card view).
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The card's object being edited in place, if any, takes the keyboard.
    void focusInEvent(QFocusEvent* event) override;

private:
    void DrawPaper(GdiDC& dc, bool fill);
    void DrawBackgroundLayer(GdiDC& dc);
    void DrawPrintableArea(GdiDC& dc);
    void DrawGrid(GdiDC& dc);
    void DrawGuidelines(GdiDC& dc);
    void RenderDirty();
    // One frame, or the layer of it that the layer argument names: the one
    // under the split object (desk, paper, background, grid behind, the
    // objects below), or the rest drawn over it.
    void DrawFrame(GdiDC& dc, const PartLayer& layer);
    // With an object being edited: the area from the layer kept under it
    // (drawn into the layer first where it lacks the area), then the object
    // and the rest of the frame over it. False when there is no such layer.
    bool RenderOverUnderlay(const QRegion& dirty);
    void SyncScrollFromBars();
    SIZE ClientSize() const;
    // Sets the next zoom, or shows the limit's message when there is none.
    int32_t StepZoom(std::optional<double> next, uint32_t limitMessage, const DPoint* point);
    void WriteSwitch(const char* key, int32_t& value, int32_t newValue);
    // The tools and the host drop the parts they point to (ViewInput.cpp).
    void LetGoOfParts();
    // Undo (or redo) the last change of the current card, when there is one.
    void StepHistory(bool undo);
    void OnCardContentsChanged(const CardContentsChange& change);
    // Steps of every insertion: deselect all, centre (when asked), put the
    // part on top, select it (when asked), redraw, panes follow.
    void AddInsertedPart(CVxParts* part, bool centre, bool select);
    // Runs the position sheet for the part and applies it (flags per kind).
    int32_t RunPositionSheet(CVxParts* part, const PositionPageLogic& filled, const QString& caption, uint32_t flags,
                             const DRect& box);

    CKadri7Doc& m_doc;
    MainWindowServices* m_frame;
    Profile& m_profile;
    DocumentRenderer m_renderer;
    std::unique_ptr<CKadri7Event> m_host;
    CVxToolSet m_tools;
    ViewMapping m_mapping;
    ViewSettings m_settings;
    Guidelines m_guidelines;
    std::optional<PrinterMetrics> m_metrics;
    const PersonFieldSource* m_persons = nullptr;
    std::optional<PrintPlan> m_printPlan; // while a job prints
    std::optional<PrintPlan> m_screenPlan; // while the screen or a thumbnail is drawn

    COLORREF m_deskColour = 0xFFFFE0;
    int32_t m_sheetView = 0;
    int32_t m_front = 1;
    CVxPartsPage* m_card = nullptr;
    int32_t m_cardIndex = 0;
    int32_t m_labelSwitched = 0;
    int32_t m_labelChanged = 0;
    int32_t m_previousCardIndex = -1;
    int32_t m_activated = 0;
    int32_t m_clickMode = 0;
    int32_t m_alignHorizontal = 3;
    int32_t m_alignVertical = 3;
    int32_t m_display[3] = {1, 1, 1};
    double m_fixedZoom = 100.0;
    int32_t m_zoomMode = zoom_rules::kZoomFitWhole;
    int32_t m_wheelRemainder = 0;
    bool m_updatingScroll = false;
    bool m_commandsUpdatePending = false;
    FramePrintSettings m_printSettings;
    SheetDrawCounters m_counters;
    int32_t m_continuous = 0;
    int32_t m_keepContinuous = 0;
    int32_t m_copies = 1;
    int32_t m_paperCheck = 0;
    int32_t m_polylineEdit = 0;
    view_cursor::Id m_cursor = view_cursor::arrow;
    POINT m_lastMouse{0, 0};
    bool m_leftDown = false;
    int64_t m_lastClickTime = 0;
    DPoint m_pasteAnchor;
    // A click sets the anchor pasted parts centre on; else each paste moves
    // by the offset, which then grows.
    bool m_pasteAnchored = false;
    DPoint m_pasteOffset{30.0, -30.0};

    // The label drag of the sheet view and the merge settings saved while
    // labels are looked up.
    int32_t m_labelDrag = 0;
    int32_t m_dropIndex = -1; // the label under the pointer, hatched
    // Hatches a label's shape in place (NOTXOR: drawn twice it is gone).
    void DrawDropFeedback(int32_t labelIndex);
    // The label under the pointer during a label drag moves the hatch.
    void MoveDropFeedback(POINT device);
    std::array<int32_t, 3> m_savedMerge{};
    void CopyLabelTo(int32_t mode, bool gridOnly, const std::vector<uint32_t>* flags);
    // A Yes/No question of the string table; true for Yes.
    bool AskYesNo(uint32_t question);

    QImage m_buffer;
    QRegion m_dirty;
    PartUnderlay m_underlay;
    // The part whose own change InvalidatePart is invalidating.
    CVxParts* m_changingPart = nullptr;
    CardContentsNotice::Subscription m_cardContents;
};
