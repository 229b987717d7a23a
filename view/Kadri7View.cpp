/*
 * Shows the document's current card, or the whole sheet, in a scroll area, and keeps the
 * CKadri7Event host that tools use to reach it. Drawing goes into an off-screen buffer:
 * invalidations add to a dirty region, RenderDirty redraws just that region through DrawFrame, and
 * paintEvent only copies the buffer to the screen. Zoom and scrolling live in m_mapping:
 * UpdateScrollSizes sets the zoom from zoom_rules and the bar ranges, and the bars' values flow
 * back into the mapping as the scroll. While one part changes, m_underlay keeps the pixels below
 * it so repaints redraw only that part and those above. Commands arrive through ExecuteCommand,
 * and GetEditFacts gathers the state that decides their checks and enabling.
 */
#include "view/Kadri7View.h"

#include "view/MainWindowServices.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/tools/ToolInput.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "pictures/SelPcd.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/PartClipboard.h"
#include "view/PartKinds.h"
#include "view/SelectionQueries.h"
#include "view/ViewRatioDlg.h"
#include "view/ZoomPopupLogic.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// String table ids of the messages StepZoom shows when no further zoom step exists in that
// direction.
constexpr uint32_t kZoomInLimitMessage = 42044, kZoomOutLimitMessage = 42045;
// Pixels moved by one scroll bar single step; a wheel line and ScrollLine each move by this much.
constexpr int32_t kLinePixels = 16;
// Angle-delta units in one wheel notch; smaller deltas add up in m_wheelRemainder until they reach
// it.
constexpr int32_t kWheelDelta = 120;
constexpr COLORREF kWhite = 0xFFFFFF;
// Offset of the sheet's drop shadow in logical units, on both its right and its bottom edge.
constexpr int32_t kShadow = 40; // 4 mm

// Grid and guide-line pens: 0 solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot.
int32_t PenStyleOf(int32_t type) { return type >= PS_SOLID && type <= PS_DASHDOTDOT ? type : PS_SOLID; }

// The viewport is marked opaque and the buffer is copied over it as it is, so every pixel of the
// buffer must be painted.
QImage::Format BufferFormat() { return QImage::Format_RGB32; }

} // namespace

// m_host is made in the initializer list because the body hands it to the tools and LoadSettings
// writes into it.
CKadri7View::CKadri7View(CKadri7Doc& document, MainWindowServices* frame, Profile& profile, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(document), m_frame(frame), m_profile(profile), m_renderer(document, this),
      m_host(std::make_unique<CKadri7Event>())
{
    setObjectName(QStringLiteral("CKadri7View"));
    // The host learns its view before the tools attach to it.
    m_host->SetHostView(this);
    m_tools.Attach(this, m_host.get());
    // The subscription is kept in m_cardContents; the destructor asks it whether the document is
    // still alive.
    m_cardContents = m_doc.CardContents().Listen([this](const CardContentsChange& change) { OnCardContentsChanged(change); });
    // The mapping converts between device pixels and logical units at the widget's logical
    // resolution.
    m_mapping.SetResolution(logicalDpiX(), logicalDpiY());
    // With both attributes set, Qt neither clears nor fills the background; the buffer covers it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a pressed button reach OnMouseMove too, which hover cursors and the position
    // text rely on.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(kLinePixels);
    verticalScrollBar()->setSingleStep(kLinePixels);
    LoadSettings();
    m_doc.SetEditView(this);
    // Merge frames ask the newest view before they read a Photo CD picture.
    CVxFrameParts::SetPhotoCdOptions([view = QPointer<CKadri7View>(this)](int32_t& resolution, int32_t& colour) {
        // The QPointer turns null once the view is destroyed; then the options are asked with the
        // user profile and no parent widget.
        return view ? view->GetPhotoCdOptions(resolution, colour)
                    : AskPhotoCdOptions(Profile::User(), nullptr, resolution, colour);
    });
}

CKadri7View::~CKadri7View()
{
    // The document may go first (it belongs to the application, the view to
    // the main window); one still there forgets the view, and the object
    // edited in place stops editing: its editor goes with the view.
    if (m_cardContents.NoticeAlive()) {
        // The document may have rebuilt its cards, so m_card is made current before its active
        // part is read.
        EnsureCurrentCard();
        if (m_card && m_card->GetActivePart())
            m_card->GetActivePart()->EndEdit(m_card);
        // A newer view may have taken the document's edit view already; only this one is cleared.
        if (m_doc.GetEditView() == this)
            m_doc.SetEditView(nullptr);
    }
    // The host then answers tools with the base's defaults until it is destroyed with the view.
    m_host->SetHostView(nullptr);
}

CVxEventDefine& CKadri7View::Host() { return *m_host; }

CVxEventDefine* CKadri7View::GetHost() { return m_host.get(); }

void CKadri7View::SetPersonFields(const PersonFieldSource* persons)
{
    // View and host keep the same pointer; the full repaint lets merge frames show the new
    // persons.
    m_persons = persons;
    m_host->SetPersonFields(persons);
    InvalidateAll(true);
}

void CKadri7View::SetPrinterMetrics(const std::optional<PrinterMetrics>& metrics)
{
    // A missing metrics value means no printer: GetPrintableArea falls back to the whole sheet and
    // DrawPrintableArea draws nothing.
    m_metrics = metrics;
    m_renderer.SetPrinterMetrics(metrics);
    InvalidateAll(true);
}

// --- Cards ------------------------------------------------------------------------

void CKadri7View::ResetToFirstCard(int32_t fit)
{
    // The first card of the side shown becomes current.
    m_card = m_doc.GetCard(m_front, 0);
    m_cardIndex = 0;
    // Plain paper has no sheet view (ToggleSheetView refuses it), so a sheet view left on is
    // turned off.
    if (m_doc.Paper().IsPlain())
        m_sheetView = 0;
    // Without fit the zoom mode stays; Rescroll recentres in any case.
    if (fit)
        m_zoomMode = zoom_rules::kZoomFitWhole;
    Rescroll();
    LoadGuidelines();
    if (m_frame) {
        // In photo mode the photo pane shows; otherwise the design pane, unless the kDesign side
        // pane is already up.
        const int32_t photo = m_doc.GetPhotoMode();
        if (photo)
            m_frame->ShowPhotoPane();
        else if (!m_frame->IsSidePaneOf(cmd::kDesign, 0))
            m_frame->ShowDesignPane();
    }
    // A pane that kept a part of the card shown before lets go of it; the
    // object list, the label switch and the side button follow the new card.
    OnSelectionChanged();
    UpdateModeStatusText();
}

void CKadri7View::EnsureCurrentCard()
{
    // The card still current is found by pointer among the document's cards; if it is there
    // nothing changes.
    const CardList& cards = m_doc.CurrentCards();
    if (std::any_of(cards.begin(), cards.end(), [this](const auto& card) { return card.get() == m_card; }))
        return;
    // The document rebuilt its cards under the view: the card at the same
    // label, else the first, becomes current.
    m_card = m_doc.GetCardAt(m_cardIndex);
    if (!m_card) {
        // With no card at the saved index, the first card, or null for an empty list, is taken and
        // the index resets to 0.
        m_card = cards.empty() ? nullptr : cards.front().get();
        m_cardIndex = 0;
    }
}

DRect CKadri7View::GetShownRect() const
{
    // The sheet's size in sheet view, else the current card's, as a rectangle from CentredRect;
    // guides go to its middle and the status position counts from its top-left corner.
    return CentredRect(m_sheetView ? m_doc.GetSheetSize() : m_doc.GetCardSize(m_card));
}

// --- Zoom and scrolling -------------------------------------------------------------

SIZE CKadri7View::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

double CKadri7View::GetFitZoom() const
{
    // Computed afresh on each call: zoom_rules::FitZoom picks from the mode, either the fixed zoom
    // or one fitted to the client size and resolution.
    zoom_rules::FitInput in;
    in.size = m_sheetView ? m_doc.GetSheetSize() : m_doc.GetCardSize(m_card);
    // The client area without scroll bars, less their extents.
    const QSize client = maximumViewportSize();
    in.clientWidth = client.width();
    in.clientHeight = client.height();
    const int32_t bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    in.vScrollWidth = bar;
    in.hScrollHeight = bar;
    in.dpiX = m_mapping.DpiX();
    in.dpiY = m_mapping.DpiY();
    return zoom_rules::FitZoom(m_zoomMode, m_fixedZoom, in);
}

void CKadri7View::UpdateScrollSizes(bool centre, const DPoint* point)
{
    // The zoom is set first because TotalSize, and so the bar ranges, depend on it.
    m_mapping.SetZoom(GetFitZoom());
    const SIZE total = m_mapping.TotalSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    {
        // The bars show or hide as their ranges change, and the viewport
        // with them: the second pass sets the ranges for the viewport as it
        // then is. Its resize comes back here only once the bars settled.
        const QScopedValueRollback<bool> updating(m_updatingScroll, true);
        // The first pass may show or hide a bar and so shrink or grow the viewport; the second
        // repeats the ranges for the new size.
        for (int pass = 0; pass < 2; ++pass) {
            const QSize client = viewport()->size();
            // Range is the content size less the client, never below 0: a 2000 px wide content in
            // an 800 px client scrolls 0..1200, while content narrower than the client gives 0.
            h->setRange(0, std::max(0, total.cx - client.width()));
            v->setRange(0, std::max(0, total.cy - client.height()));
            // Kept at 1 or more so an empty viewport never sets a zero page step.
            h->setPageStep(std::max(client.width(), 1));
            v->setPageStep(std::max(client.height(), 1));
        }
    }
    if (centre) {
        // The scroll that centres the given document point, or what CentredScroll takes for a null
        // point.
        const POINT scroll = m_mapping.CentredScroll(point, ClientSize());
        h->setValue(scroll.x);
        v->setValue(scroll.y);
    }
    // setValue emits nothing when the value is unchanged, so the mapping is synced explicitly from
    // the bars.
    SyncScrollFromBars();
    // A new zoom changes every pixel, so the whole view is redrawn.
    InvalidateAll(true);
    // The zoom commands' checks and enabling follow the zoom.
    if (m_frame)
        m_frame->UpdateCommands();
}

void CKadri7View::SyncScrollFromBars()
{
    m_mapping.SetScroll(POINT{horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

int32_t CKadri7View::ZoomIn(const DPoint* point)
{
    // NextZoomIn gives no value at the top limit; StepZoom then shows the limit message.
    return StepZoom(zoom_rules::NextZoomIn(GetFitZoom()), kZoomInLimitMessage, point);
}

int32_t CKadri7View::ZoomOut(const DPoint* point)
{
    return StepZoom(zoom_rules::NextZoomOut(GetFitZoom()), kZoomOutLimitMessage, point);
}

int32_t CKadri7View::StepZoom(std::optional<double> next, uint32_t limitMessage, const DPoint* point)
{
    if (!next) {
        // At the limit: said once, nothing changes.
        message_box::Show(string_table::Load(limitMessage), message_box::ok, {}, this);
        m_clickMode = 0;
        return 0;
    }
    // Any step makes the zoom fixed, also from fit-whole, and centres it on the given point.
    m_fixedZoom = *next;
    m_zoomMode = zoom_rules::kZoomFixed;
    UpdateScrollSizes(true, point);
    return 1;
}

void CKadri7View::SetZoomPreset(int32_t command)
{
    const int32_t index = zoom_rules::ZoomIndexForCommand(command);
    // Commands outside the presets are ignored, and so is the preset already shown, which keeps
    // the scroll where it is.
    if (index >= int32_t(zoom_rules::kPresets.size()) || IsZoomPreset(command))
        return;
    m_zoomMode = zoom_rules::kZoomFixed;
    m_fixedZoom = zoom_rules::kPresets[index];
    // With a selection the zoom centres on its bounds: a box from 10 to 50 across centres at 30.
    if (HasSelection(0)) {
        DRect box;
        m_card->GetSelectionBounds(box);
        const DPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        UpdateScrollSizes(true, &centre);
    } else {
        UpdateScrollSizes(true, nullptr);
    }
}

int32_t CKadri7View::IsZoomPreset(int32_t command) const
{
    const int32_t index = zoom_rules::ZoomIndexForCommand(command);
    // An exact comparison: m_fixedZoom takes its preset values straight from kPresets, so equality
    // holds for them.
    return m_zoomMode == zoom_rules::kZoomFixed && index < int32_t(zoom_rules::kPresets.size()) &&
           m_fixedZoom == zoom_rules::kPresets[index];
}

void CKadri7View::ZoomFitWhole()
{
    // Already fitted: nothing happens, so the scroll position is kept.
    if (m_zoomMode == zoom_rules::kZoomFitWhole)
        return;
    m_zoomMode = zoom_rules::kZoomFitWhole;
    Rescroll();
}

void CKadri7View::Rescroll() { UpdateScrollSizes(true, nullptr); }

void CKadri7View::OpenZoomPopup(const RECT& anchor)
{
    CViewRatioDlg popup(this);
    popup.m_anchor = anchor;
    // The popup opens on the row of the current zoom; OK applies the preset of the row then
    // chosen.
    popup.m_selection = zoom_popup::RowOfZoom(m_zoomMode, m_fixedZoom);
    if (popup.exec() == message_box::idOk)
        SetZoomPreset(zoom_rules::ZoomCommandForIndex(popup.m_selection));
}

void CKadri7View::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Resizes caused by the bars that UpdateScrollSizes itself shows or hides are ignored, which
    // stops the recursion.
    if (m_updatingScroll)
        return;
    // A fitted zoom depends on the client size, so it is refitted and recentred; a fixed zoom only
    // gets new ranges and keeps its scroll.
    if (m_zoomMode != zoom_rules::kZoomFixed)
        UpdateScrollSizes(true, nullptr);
    else
        UpdateScrollSizes(false, nullptr);
}

void CKadri7View::scrollContentsBy(int dx, int dy)
{
    SyncScrollFromBars();
    // The underlay's pixels are tied to the scroll, so none of them can be reused.
    m_underlay.ForgetAll();
    const QRect client = viewport()->rect();
    // Nothing can be reused when the buffer's size differs from the client or the scroll moves a
    // whole width or height.
    if (m_buffer.size() != client.size() || std::abs(dx) >= client.width() || std::abs(dy) >= client.height()) {
        InvalidateAll(true);
        return;
    }
    // What stays in view moves with the scroll; only the uncovered strips
    // are drawn again.
    const QImage previous = m_buffer.copy();
    {
        QPainter painter(&m_buffer);
        // Drawn from a copy because source and target overlap.
        painter.drawImage(dx, dy, previous);
    }
    // Regions still waiting to be drawn move with the content and keep only their part inside the
    // client.
    const QRegion moved = m_dirty.translated(dx, dy) & QRegion(client);
    // The uncovered strip is the client less the client moved: scrolling down 16 px gives dy -16
    // and leaves the bottom 16 rows to draw.
    m_dirty = (QRegion(client) - QRegion(client.translated(dx, dy))) + moved;
    // The paint that follows renders the dirty strips through RenderDirty.
    viewport()->update();
}

void CKadri7View::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Sheet view accepts the wheel and does nothing with it.
    if (m_sheetView)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // High-resolution wheels report parts of a notch: they add up.
    const QPoint angle = event->angleDelta();
    // Deltas add up: three 40s make one 120 notch; the division truncates toward zero, so -130
    // gives one notch back and keeps -10.
    m_wheelRemainder += angle.y() != 0 ? angle.y() : angle.x();
    const int32_t notches = m_wheelRemainder / kWheelDelta;
    m_wheelRemainder -= notches * kWheelDelta;
    // With Ctrl, each notch is one zoom step; the first step refused at a limit ends the loop.
    if (event->modifiers() & Qt::ControlModifier) {
        for (int32_t i = 0; i < std::abs(notches); ++i)
            if (!(notches > 0 ? ZoomIn(nullptr) : ZoomOut(nullptr)))
                break;
        return;
    }
    // Shift scrolls sideways instead of up and down.
    QScrollBar* bar = shift ? horizontalScrollBar() : verticalScrollBar();
    const int32_t lines = QApplication::wheelScrollLines();
    for (int32_t i = 0; i < std::abs(notches); ++i)
        for (int32_t line = 0; line < lines; ++line) {
            // A notch away from the user (positive) scrolls up or left.
            if (notches > 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum())
                return;
            // Each line is one single step, so a notch with three wheel lines moves 48 px.
            ScrollLine(shift ? (notches > 0 ? ScrollDirection::lineLeft : ScrollDirection::lineRight)
                             : (notches > 0 ? ScrollDirection::lineUp : ScrollDirection::lineDown));
        }
}

void CKadri7View::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The position in viewport pixels goes to OnMouseMove with the tool key flags of the event.
    OnMouseMove(ToolKeyFlags(*event), POINT{at.x(), at.y()});
}

void CKadri7View::ScrollLine(ScrollDirection direction)
{
    // triggerAction moves the bar by its single step and emits the change, so scrollContentsBy
    // follows.
    switch (direction) {
    case ScrollDirection::lineLeft: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollDirection::lineRight: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollDirection::lineUp: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollDirection::lineDown: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    }
}

// --- Settings, switches and status texts ---------------------------------------------

void CKadri7View::LoadSettings()
{
    m_settings = ViewSettings::Load(m_profile);
    LoadDeskColour(m_front);
    // The host's display mode follows the stored block frame setting before the host reads its own
    // preferences.
    m_host->m_displayMode = m_settings.blockFrameView;
    m_host->ReadSettings();
    InvalidateAll(true);
}

// Front and back each have their own desk colour in the profile.
void CKadri7View::LoadDeskColour(int32_t front) { m_deskColour = ViewSettings::LoadDeskColour(m_profile, front != 0); }

void CKadri7View::ToggleDisplay(int32_t kind)
{
    // Only kinds 0 to 2 index m_display; others are ignored.
    if (kind < 0 || kind > 2)
        return;
    m_display[kind] = !m_display[kind];
    // Selected parts that are hidden are let go of, and the history with
    // them: an undo would bring back a selection nobody sees.
    if (!m_display[kind] && m_card && kind != kShowBackground) {
        bool deselected = false;
        // Iterates over a copy, since Deselect changes the selection list.
        for (CVxParts* part : std::vector<CVxParts*>(m_card->GetSelection()))
            if (!IsPartDisplayed(part)) {
                m_card->Deselect(part);
                deselected = true;
            }
        if (deselected) {
            // The undo history is cleared only when something was deselected.
            m_host->ClearHistory();
            OnSelectionChanged();
        }
    }
    InvalidateAll(true);
}

int32_t CKadri7View::IsPartDisplayed(CVxParts* part)
{
    // Deco frames follow their own switch; every other part follows the objects switch.
    return m_display[part_kind::IsDecoFrame(part) ? kShowDecoFrames : kShowObjects];
}

void CKadri7View::SetBlockFrameView(int32_t mode)
{
    // Without a card the mode is neither changed nor written.
    if (!m_card)
        return;
    m_settings.blockFrameView = mode;
    m_host->m_displayMode = mode;
    view_profile::WriteInt(m_profile, "BlockFrameView", mode);
    InvalidateAll(true);
}

void CKadri7View::ShowCursorPosition(POINT device, int32_t show)
{
    DPoint point{double(device.x), double(device.y)};
    // Device pixels become document coordinates through the host.
    m_host->DeviceToDocPoint(point);
    if (!show || !m_frame)
        return;
    const DRect shown = GetShownRect();
    // The position is given from the shown rectangle's top-left corner, in the unit the profile
    // names.
    const std::string text =
        status_text::Position(point, DPoint{shown.left, shown.top}, view_profile::PositionUnit(m_profile));
    m_frame->SetPositionText(cp932::ToQString(text));
}

void CKadri7View::ShowSizeText(double width, double height)
{
    if (m_frame)
        m_frame->SetPositionText(cp932::ToQString(status_text::Size(width, height)));
}

void CKadri7View::UpdateModeStatusText()
{
    if (m_frame)
        m_frame->SetPatternText(QString::fromStdString(string_table::LoadUtf8(m_doc.GetPatternStringId())));
}

// --- Commands ----------------------------------------------------------------------------

void CKadri7View::ToggleSheetView()
{
    // Plain paper has no sheet view, so the toggle does nothing there.
    if (m_doc.Paper().IsPlain())
        return;
    m_labelSwitched = 0;
    // Parts are let go and the history is cleared on every switch, so undo never crosses between
    // card and sheet view.
    LetGoOfParts();
    m_host->ClearHistory();
    m_sheetView = !m_sheetView;
    // Entering sheet view deselects every part of the card.
    if (m_sheetView && m_card)
        m_card->Deselect(nullptr);
    if (m_sheetView) {
        m_pasteAnchored = false;
        m_pasteOffset = DPoint{30.0, -30.0};
    }
    // Either way the zoom goes back to fit-whole, with the fixed zoom at 100.
    m_fixedZoom = 100.0;
    m_zoomMode = zoom_rules::kZoomFitWhole;
    Rescroll();
    if (m_frame)
        m_sheetView ? m_frame->ShowSheetPane() : m_frame->ShowTextPane();
}

void CKadri7View::ToggleCardSide()
{
    m_front = !m_front;
    LetGoOfParts();
    m_host->ClearHistory();
    // The document gives the card to show on the other side, chosen from the card shown now.
    m_card = m_doc.SwitchSide(m_front, m_card);
    LoadDeskColour(m_front);
    InvalidateAll(true);
    OnSelectionChanged();
}

void CKadri7View::WriteSwitch(const char* key, int32_t& value, int32_t newValue)
{
    // The setting is changed in memory and written to the profile under the key at once.
    value = newValue;
    view_profile::WriteInt(m_profile, key, value);
}

void CKadri7View::ToggleGridShow()
{
    // Showing or hiding the grid needs a repaint; the snap switches change nothing on screen.
    WriteSwitch("GridUse", m_settings.gridUse, !m_settings.gridUse);
    InvalidateAll(true);
}

void CKadri7View::ToggleGridSnap() { WriteSwitch("GridFit", m_settings.gridFit, !m_settings.gridFit); }

void CKadri7View::ToggleGuidelineSnap()
{
    // Any value other than 1 turns into 1, so only 1 counts as on, as GetEditFacts also reads it.
    WriteSwitch("GuidelineUse", m_settings.guidelineUse, m_settings.guidelineUse == 1 ? 0 : 1);
}

void CKadri7View::EditGridSettings()
{
    // The pitch is stored in tenths of a millimetre and edited in whole millimetres: 50 is shown
    // as 5.
    int32_t pitchMm = m_settings.gridPitch / 10;
    if (!m_frame || !m_frame->ChooseGridPitch(pitchMm, this))
        return;
    const int32_t pitch = pitchMm * 10;
    // An unchanged pitch writes nothing to the profile.
    if (pitch == m_settings.gridPitch)
        return;
    WriteSwitch("GridPitch", m_settings.gridPitch, pitch);
    // The grid is redrawn only if it is shown.
    if (m_settings.gridUse)
        InvalidateAll(true);
}

void CKadri7View::AddGuidelines()
{
    // Guide lines belong to card view only.
    if (m_sheetView || !m_card)
        return;
    const DRect card = GetShownRect();
    // One horizontal and one vertical guide go through the card's middle: a card from -450 to 450
    // across gets its vertical guide at 0.
    m_guidelines.horizontal.push_back((card.top + card.bottom) / 2);
    m_guidelines.vertical.push_back((card.left + card.right) / 2);
    // The guide lists are saved at once after each change.
    SaveGuidelines();
    InvalidateAll(true);
}

void CKadri7View::ClearGuidelines()
{
    m_guidelines.Clear();
    SaveGuidelines();
    InvalidateAll(true);
}

// --- Selection services --------------------------------------------------------------------

int32_t CKadri7View::HasSelection(int32_t n) { return selection_queries::HasSelection(m_card, m_sheetView, n); }

// Without a card nothing counts as selected.
int32_t CKadri7View::IsSelected(const CVxParts* part) const { return m_card ? m_card->IsSelected(part) : 0; }

CVxParts* CKadri7View::GetSingleSelectedPart() const
{
    return selection_queries::GetSingleSelectedPart(m_card, m_sheetView);
}

void CKadri7View::SetPartOrder(const std::vector<CVxParts*>& parts)
{
    if (!m_card)
        return;
    // The snapshot is taken before the order changes, so an undo brings back the old order.
    m_host->PushUndo();
    selection_queries::SetPartOrder(m_card, parts);
    InvalidateAll(true);
    SetDocModified();
}

void CKadri7View::InvalidatePart(CVxParts* part)
{
    if (!part)
        return;
    // The underlay keeps the pixels below this part so the repaint redraws only the part and what
    // lies over it.
    m_underlay.Follow(part);
    // While set, InvalidateRect keeps the underlay's pixels for the area; the rollback clears it
    // when the call returns.
    const QScopedValueRollback<CVxParts*> changing(m_changingPart, part);
    part->Invalidate(m_host.get(), 1);
}

void CKadri7View::SetDocModified() { m_doc.SetModifiedFlag(1); }

// --- EditCommandTarget ------------------------------------------------------------------

EditFacts CKadri7View::GetEditFacts()
{
    // The card list may have been rebuilt since the last call.
    EnsureCurrentCard();
    EditFacts f;
    f.sheetView = m_sheetView;
    f.frontShown = m_front;
    f.hasCard = m_card != nullptr;
    if (m_card) {
        f.objectCount = m_card->GetPartCount();
        const std::vector<CVxParts*>& selection = m_card->GetSelection();
        f.selectedCount = int32_t(selection.size());
        f.lockedSelected = int32_t(std::count_if(selection.begin(), selection.end(),
                                                 [](CVxParts* part) { return part->IsLocked() != 0; }));
        f.inPlaceEditing = m_card->GetActivePart() != nullptr;
        f.unlockedGroupSelected = selection_queries::CanUngroup(m_card) != 0;
        f.selectionCanRotate = selection_queries::CanRotateSelection(m_card) != 0;
        f.selectionTurned = std::any_of(selection.begin(), selection.end(),
                                        [](CVxParts* part) { return part->GetAngle() != 0.0; });
        if (selection.size() == 1) {
            f.singleCanFlip = selection.front()->CanFlip() != 0;
            f.singleHasStandardRatio = selection.front()->CanSetStandardRatio() != 0;
        }
    }
    // Paste depends on the clipboard's current contents, checked on every call.
    f.clipboardHasParts = part_clipboard::CanPaste(QGuiApplication::clipboard()->mimeData());
    f.canUndo = CanUndoNow() != 0;
    f.canRedo = CanRedoNow() != 0;
    f.toolMode = m_tools.GetMode();
    f.zoomMode = m_zoomMode;
    const double zoom = GetFitZoom();
    // The zoom rules compare with the limits; a fitted zoom between presets
    // rounds towards the middle so that both steps stay possible.
    f.zoomPercent = zoom >= 100 ? int32_t(zoom) : int32_t(std::ceil(zoom));
    // A fixed zoom reports its own value, truncated.
    if (m_zoomMode == zoom_rules::kZoomFixed)
        f.zoomPercent = int32_t(m_fixedZoom);
    f.gridShown = m_settings.gridUse;
    f.gridSnap = m_settings.gridFit;
    f.guideSnap = m_settings.guidelineUse == 1;
    f.guideCount = int32_t(m_guidelines.horizontal.size() + m_guidelines.vertical.size());
    f.blockFrameMode = m_settings.blockFrameView;
    f.objectsShown = m_display[kShowObjects];
    f.backgroundShown = m_display[kShowBackground];
    f.decoFramesShown = m_display[kShowDecoFrames];
    return f;
}

void CKadri7View::ExecuteCommand(int32_t id)
{
    // The eight commands from kFirstPresetCommand on are the zoom presets.
    if (id >= zoom_rules::kFirstPresetCommand && id < zoom_rules::kFirstPresetCommand + 8) {
        SetZoomPreset(id);
        return;
    }
    switch (id) {
    case cmd::kUndo: UndoLastChange(); break;
    case cmd::kRedo: RedoLastChange(); break;
    case cmd::kFitWhole: ZoomFitWhole(); break;
    case cmd::kZoomIn: ZoomIn(nullptr); break;
    case cmd::kZoomOut: ZoomOut(nullptr); break;
    case cmd::kRefresh: InvalidateAll(true); break;
    case cmd::kCentrePaper: Rescroll(); break;
    case cmd::kSheetView: ToggleSheetView(); break;
    case cmd::kCardSide: ToggleCardSide(); break;
    case cmd::kGridShow: ToggleGridShow(); break;
    case cmd::kGridSnap: ToggleGridSnap(); break;
    case cmd::kGridSettings: EditGridSettings(); break;
    case cmd::kGuideAdd: AddGuidelines(); break;
    case cmd::kGuideClear: ClearGuidelines(); break;
    case cmd::kGuideSnap: ToggleGuidelineSnap(); break;
    case cmd::kChangePaper: ChangePaper(); break;
    case cmd::kShowObjects: ToggleDisplay(kShowObjects); break;
    case cmd::kShowBackground: ToggleDisplay(kShowBackground); break;
    case cmd::kShowDecoFrames: ToggleDisplay(kShowDecoFrames); break;
    case cmd::kTwainSource: SelectTwainSource(); break;
    case cmd::kBlockFramesAll: SetBlockFrameView(1); break;
    case cmd::kBlockFramesMerge: SetBlockFrameView(2); break;
    case cmd::kBlockFramesNone: SetBlockFrameView(0); break;
    case cmd::kProperties: ShowPartProperties(GetSingleSelectedPart()); break;
    // Every other command goes to the shared edit commands.
    default: RunEditCommand(id); break;
    }
}

// --- SheetDrawView ------------------------------------------------------------------------

int32_t CKadri7View::TakeCurrentLabelChanged(int32_t& previous)
{
    // Read and reset in one call; DrawFrame also clears the flag at the end of each drawing.
    previous = m_previousCardIndex;
    const int32_t changed = m_labelChanged;
    m_labelChanged = 0;
    return changed;
}

RECT CKadri7View::GetPrintableArea()
{
    // Without printer metrics the whole sheet, from its corner at 0, 0, counts as printable.
    if (!m_metrics) {
        const DPoint sheet = m_doc.GetSheetSize();
        return {0, 0, TruncToInt(sheet.x), TruncToInt(sheet.y)};
    }
    return {m_metrics->offsetX, m_metrics->offsetY, m_metrics->offsetX + m_metrics->width,
            m_metrics->offsetY + m_metrics->height};
}

// --- PartsViewPort ------------------------------------------------------------------------

bool CKadri7View::SetCapture()
{
    // Returns whether the viewport already held the mouse; a grab is made only when it did not and
    // the view is visible.
    const bool held = viewport() == QWidget::mouseGrabber();
    if (!held && isVisible())
        viewport()->grabMouse();
    return held;
}

void CKadri7View::ReleaseCapture()
{
    if (viewport() == QWidget::mouseGrabber())
        viewport()->releaseMouse();
}

void CKadri7View::InvalidateAll(bool)
{
    // The erase argument is ignored: the whole client becomes dirty and every underlay pixel is
    // dropped.
    m_underlay.ForgetAll();
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

void CKadri7View::InvalidateRect(const RECT& rect, bool)
{
    // RECT edges are exclusive and QRect's inclusive: {0, 0, 10, 10} becomes a 10 by 10 QRect from
    // 0 to 9; flipped rectangles are normalized.
    const QRect area = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)).normalized();
    const QRect visible = area.intersected(viewport()->rect());
    if (visible.isEmpty())
        return;
    // While a part invalidates itself, the underlay keeps its pixels for that area.
    if (!m_changingPart)
        m_underlay.Forget(visible);
    m_dirty += visible;
    viewport()->update(visible);
}

void CKadri7View::InvalidateRegion(const QPainterPath& region, bool erase)
{
    const QRect box = region.boundingRect().toAlignedRect();
    // The bounding box is turned back into an exclusive RECT by adding 1 to right and bottom.
    InvalidateRect(RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1}, erase);
}

std::unique_ptr<GdiDC> CKadri7View::GetClientDC()
{
    // Pending areas are drawn first, so what the caller draws lands over current pixels in the
    // buffer, not on the screen.
    RenderBuffer();
    // What is drawn now is shown with the next paint, which only blits.
    viewport()->update();
    return std::make_unique<GdiDC>(m_buffer);
}

void CKadri7View::Activate()
{
    // The next DrawFrame uses this flag to clear m_labelSwitched.
    m_activated = 1;
    if (m_frame)
        m_frame->ActivateEditView();
}

// --- Painting -------------------------------------------------------------------------------

const QImage& CKadri7View::RenderBuffer()
{
    RenderDirty();
    return m_buffer;
}

void CKadri7View::RenderDirty()
{
    const QSize size = viewport()->size();
    // A new size needs a new buffer, drawn in full; its dots per metre come from the resolution:
    // 96 dpi gives 3780.
    if (m_buffer.size() != size) {
        m_buffer = QImage(size, BufferFormat());
        const int32_t dpm = RoundHalfAway(m_mapping.DpiX() / 0.0254);
        m_buffer.setDotsPerMeterX(dpm);
        m_buffer.setDotsPerMeterY(RoundHalfAway(m_mapping.DpiY() / 0.0254));
        m_dirty = QRegion(m_buffer.rect());
    }
    if (m_dirty.isEmpty() || m_buffer.isNull())
        return;
    EnsureCurrentCard();
    // Only the part inside the buffer is drawn.
    const QRegion dirty = m_dirty & QRegion(m_buffer.rect());
    // Cleared before drawing, so invalidations made while drawing wait for the next pass.
    m_dirty = QRegion();
    // While a part is followed, the cached underlay may spare a full redraw.
    if (m_card && RenderOverUnderlay(dirty))
        return;
    GdiDC dc(m_buffer);
    m_mapping.Prepare(dc);
    dc.SelectClipRgn(&dirty);
    if (!m_card) {
        // Without a card no frame is painted: the desk shows.
        for (const QRect& rect : dirty)
            dc.Painter().fillRect(rect, QColor(GetRValue(m_deskColour), GetGValue(m_deskColour), GetBValue(m_deskColour)));
        return;
    }
    OnDraw(dc);
}

bool CKadri7View::RenderOverUnderlay(const QRegion& dirty)
{
    const CVxParts* part = m_underlay.Part();
    // Not used in sheet view, after a label switch, or when no part is followed.
    if (!part || m_sheetView || m_labelSwitched)
        return false;
    const std::vector<CVxParts*> parts = m_card->GetPartList(); // top first
    const auto at = std::find(parts.begin(), parts.end(), part);
    if (at == parts.end())
        return false;
    PartUnderlay::Basis basis;
    basis.card = m_card;
    // The parts below the followed one, bottom first: for [A top, P, C, D bottom] with P followed,
    // this gives D then C.
    basis.under.assign(parts.rbegin(), std::make_reverse_iterator(at + 1));
    basis.zoom = m_mapping.Zoom();
    basis.scroll = m_mapping.Scroll();
    basis.size = m_buffer.size();
    basis.desk = m_deskColour;
    basis.background = m_card->GetBackGround();
    // The dirty area whose pixels the underlay lacks for this basis; only that is drawn into it.
    const QRegion missing = m_underlay.Missing(basis, dirty, m_buffer);
    if (!missing.isEmpty()) {
        GdiDC dc(m_underlay.Pixels());
        m_mapping.Prepare(dc);
        dc.SelectClipRgn(&missing);
        // Desk, paper, background and the parts under P are drawn into the underlay's own pixels.
        DrawFrame(dc, PartLayer{PartLayer::under, part});
        m_underlay.Keep(missing);
    }
    // The cached pixels go back into the buffer, then the part and those above are drawn over
    // them.
    m_underlay.PutBack(m_buffer, dirty);
    GdiDC dc(m_buffer);
    m_mapping.Prepare(dc);
    dc.SelectClipRgn(&dirty);
    DrawFrame(dc, PartLayer{PartLayer::upper, part});
    return true;
}

void CKadri7View::paintEvent(QPaintEvent* event)
{
    RenderDirty();
    QPainter painter(viewport());
    // Only the area the event asks for is copied to the screen.
    painter.drawImage(event->rect(), m_buffer, event->rect());
}

void CKadri7View::OnDraw(GdiDC& dc) { DrawFrame(dc, PartLayer{}); }

void CKadri7View::DrawFrame(GdiDC& dc, const PartLayer& layer)
{
    if (!m_card)
        return;
    const bool printing = dc.IsPrinting();
    // The first drawing after Activate clears the label-switched state.
    if (m_activated) {
        m_activated = 0;
        m_labelSwitched = 0;
    }
    m_counters.Block(printing)[1] = 0;
    // The persons of the labels follow the print's rules on the screen too;
    // the plan is made once for the whole drawing.
    struct ScreenPlan {
        std::optional<PrintPlan>& plan;
        ~ScreenPlan() { plan.reset(); }
    } screenPlan{m_screenPlan};
    // The screen plan is made only for screen drawing; printing does not use it.
    if (!printing)
        m_screenPlan = MakePrintPlan();
    const bool cardView = !m_sheetView;
    // Desk, paper, background and a back grid are drawn only on screen, without a label switch,
    // and not for the upper layer, which lands over the underlay's pixels.
    if (!printing && !m_labelSwitched && layer.side != PartLayer::upper) {
        const RECT clip = dc.GetClipBox();
        // An empty clip area means nothing to draw.
        if (clip.right <= clip.left || clip.bottom <= clip.top)
            return;
        const RECT canvas{-ViewMapping::kCanvasWidth / 2, -ViewMapping::kCanvasHeight / 2,
                          ViewMapping::kCanvasWidth / 2, ViewMapping::kCanvasHeight / 2};
        // The whole canvas around the origin and the clip box both take the desk colour before the
        // paper.
        dc.FillSolidRect(canvas, m_deskColour);
        dc.FillSolidRect(clip, m_deskColour);
        DrawPaper(dc, true);
        m_counters.screen[2] = 0;
        if (cardView)
            DrawBackgroundLayer(dc);
        // Without gridFront the grid goes below the parts; with it, the grid is drawn after them.
        if (cardView && !m_settings.gridFront)
            DrawGrid(dc);
    }
    struct LayerScope {
        DocumentRenderer& renderer;
        // Its destructor sets the renderer back to the default layer on every return.
        ~LayerScope() { renderer.SetPartLayer(PartLayer{}); }
    } layerScope{m_renderer};
    m_renderer.SetPartLayer(layer);
    m_renderer.DrawSheetSafely(dc);
    // The under layer ends after the parts below the followed one: no printable area, paper
    // outline or guides.
    if (layer.side == PartLayer::under)
        return;
    if (printing) {
        ++m_counters.print[0];
    } else {
        const bool plain = m_doc.Paper().IsPlain();
        // The printable area shows in sheet view and on plain paper; with a front grid the card
        // view draws the grid over the parts.
        if (!m_settings.gridFront) {
            if (m_sheetView || plain)
                DrawPrintableArea(dc);
        } else if (m_sheetView) {
            DrawPrintableArea(dc);
        } else {
            DrawGrid(dc);
            if (plain)
                DrawPrintableArea(dc);
        }
        if (cardView) {
            // The paper outline is drawn again without fill over the parts, then the guides on top
            // of everything.
            DrawPaper(dc, false);
            DrawGuidelines(dc);
        }
    }
    m_labelChanged = 0;
}

void CKadri7View::DrawPaper(GdiDC& dc, bool fill)
{
    if (m_sheetView) {
        if (!fill)
            return;
        const DRect sheet = m_doc.GetSheetRect();
        const int32_t l = TruncToInt(sheet.left), t = TruncToInt(sheet.top);
        const int32_t r = TruncToInt(sheet.right), b = TruncToInt(sheet.bottom);
        // In sheet view the sheet is white with a dark grey shadow: for a right edge r the right
        // strip runs from r to r+40, from t+40 down to b+40.
        dc.FillSolidRect(RECT{l, t, r, b}, kWhite);
        dc.SaveDC();
        // A null pen draws the shadow polygons without an outline.
        dc.SelectPen(StockPen(NULL_PEN));
        dc.SelectBrush(StockBrush(DKGRAY_BRUSH));
        const POINT right[4] = {{r, t + kShadow}, {r + kShadow, t + kShadow}, {r + kShadow, b + kShadow}, {r, b + kShadow}};
        const POINT bottom[4] = {{l + kShadow, b}, {r, b}, {r, b + kShadow}, {l + kShadow, b + kShadow}};
        dc.Polygon(right, 4);
        dc.Polygon(bottom, 4);
        dc.RestoreDC(-1);
        return;
    }
    const GdiBrush white = GdiBrush::Solid(kWhite);
    // In card view the card shape and label guides are filled white only on the first, filling
    // call.
    m_renderer.DrawCardShape(dc, m_card, 0, kFrameSolid, fill ? &white : nullptr);
    m_renderer.DrawLabelGuides(dc, m_card, m_doc.GetCardSize(m_card), fill ? &white : nullptr);
}

void CKadri7View::DrawBackgroundLayer(GdiDC& dc)
{
    if (m_display[kShowBackground])
        m_renderer.DrawCardBackground(dc, m_card, m_host.get());
}

void CKadri7View::DrawPrintableArea(GdiDC& dc)
{
    if (!m_metrics)
        return;
    const DPoint sheet = m_doc.GetSheetSize();
    RECT area{0, 0, m_metrics->width, m_metrics->height};
    // The sheet is centred on the origin: printer offset 50, sheet width 2100 and print offset 0
    // give dx = 50 - 1050 = -1000.
    const int32_t dx = m_metrics->offsetX - TruncToInt(sheet.x) / 2 - m_doc.Print().offsetX;
    const int32_t dy = m_metrics->offsetY - TruncToInt(sheet.y) / 2 - m_doc.Print().offsetY;
    area = {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
    // For the roll paper case the document reports, the sheet rectangle itself is outlined
    // instead.
    if (m_doc.IsRollPaperOnEpson()) {
        const DRect s = m_doc.GetSheetRect();
        area = {TruncToInt(s.left), TruncToInt(s.top), TruncToInt(s.right), TruncToInt(s.bottom)};
    }
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_DOT, 0, m_settings.marginColor));
    dc.SetBkMode(TRANSPARENT);
    const POINT outline[5] = {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom},
                              {area.left, area.bottom}, {area.left, area.top}};
    // Five points close the outline back at its first corner.
    dc.Polyline(outline, 5);
    dc.RestoreDC(-1);
}

void CKadri7View::DrawGrid(GdiDC& dc)
{
    if (!m_settings.gridUse || m_settings.gridPitch <= 0)
        return;
    // Lines start one pitch in from the card's edges and stop before the right and bottom ones, so
    // none is drawn on the border.
    const DRect card = CentredRect(m_doc.GetCardSize(m_card));
    const int32_t left = TruncToInt(card.left), top = TruncToInt(card.top);
    const int32_t right = TruncToInt(card.right), bottom = TruncToInt(card.bottom);
    const int32_t pitch = zoom_rules::GridPitch(m_settings.gridPitch, m_settings.gridSkip != 0, m_mapping);
    // Arm lengths of each cross, before and after its grid point, in logical units.
    const int32_t a = m_mapping.LengthToLogical(2), b = m_mapping.LengthToLogical(3);
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, m_settings.gridColor));
    // Type 2 draws single pixels and type 1 small crosses; any other type draws full lines.
    if (m_settings.gridType == 1 || m_settings.gridType == 2) {
        for (int32_t x = left + pitch; x < right; x += pitch)
            for (int32_t y = top + pitch; y < bottom; y += pitch) {
                if (m_settings.gridType == 2) {
                    dc.SetPixel(x, y, m_settings.gridColor);
                    continue;
                }
                dc.MoveTo(x, y - a);
                dc.LineTo(x, y + b);
                dc.MoveTo(x - a, y);
                dc.LineTo(x + b, y);
            }
    } else {
        for (int32_t x = left + pitch; x < right; x += pitch) {
            dc.MoveTo(x, top);
            dc.LineTo(x, bottom);
        }
        for (int32_t y = top + pitch; y < bottom; y += pitch) {
            dc.MoveTo(left, y);
            dc.LineTo(right, y);
        }
    }
    dc.RestoreDC(-1);
}

void CKadri7View::DrawGuidelines(GdiDC& dc)
{
    if (m_guidelines.Empty())
        return;
    // Guides span the visible client in logical units, so they cross the whole view, not just the
    // card.
    const RECT client = m_mapping.DeviceToLogical(RECT{0, 0, viewport()->width(), viewport()->height()});
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PenStyleOf(m_settings.guidelineType), 0, m_settings.guidelineColor));
    dc.SetBkMode(TRANSPARENT);
    for (const double y : m_guidelines.horizontal) {
        dc.MoveTo(client.left, TruncToInt(y));
        dc.LineTo(client.right, TruncToInt(y));
    }
    for (const double x : m_guidelines.vertical) {
        dc.MoveTo(TruncToInt(x), client.top);
        dc.LineTo(TruncToInt(x), client.bottom);
    }
    dc.RestoreDC(-1);
}

DibBlock CKadri7View::RenderToDib(const GdiDC& reference, int32_t width, int32_t height, SIZE windowExt,
                                  const RECT& logical)
{
    if (width <= 0 || height <= 0 || !m_card)
        return {};
    // The image is 4 pixels larger each way with its origin at its centre: a width of 200 gives
    // 204 with the origin at 102.
    QImage image(width + 4, height + 4, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(QColor(GetRValue(m_deskColour), GetGValue(m_deskColour), GetBValue(m_deskColour)));
    {
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetViewportExt(width, height);
        dc.SetViewportOrg((width + 4) / 2, (height + 4) / 2);
        dc.SetWindowExt(windowExt.cx, windowExt.cy);
        dc.SetWindowOrg((logical.left + logical.right) / 2, (logical.top + logical.bottom) / 2);
        // The host draws plain images only for this rendering; the old value is restored
        // afterwards.
        const int32_t plain = m_host->m_plainImage;
        m_host->m_plainImage = 1;
        DrawPaper(dc, true);
        if (!m_sheetView)
            DrawBackgroundLayer(dc);
        m_renderer.DrawSheetSafely(dc);
        m_host->m_plainImage = plain;
    }
    // The reference's colour depth picks the result: 9 bits or more stay true colour, 5 to 8
    // become 8-bit indexed, and below that 1 bit gives mono.
    const int32_t bits = reference.GetDeviceCaps(BITSPIXEL);
    if (bits >= 9)
        return DibFromQImage(image);
    if (bits >= 5)
        return DibFromQImage(image.convertToFormat(QImage::Format_Indexed8));
    // Two and four bit screens do not exist here; one bit stays one bit.
    return DibFromQImage(image.convertToFormat(bits < 2 ? QImage::Format_Mono : QImage::Format_Indexed8));
}
