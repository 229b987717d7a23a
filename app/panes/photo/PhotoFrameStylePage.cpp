/*
 * Shows and edits the fill of the card's 1-bit decorative frame. Three radios pick solid colour,
 * gradient or picture, and a shared area under them holds, by the choice, the palette grid painted
 * on the page itself, the gradient picker or the image button. PhotoFrameStyleLogic holds the
 * state, and the widgets only reflect it. Each show reloads from the owner's current frame and
 * marks the page created, after which GetFill answers. Every edit ends in NotifyFrameFillChanged,
 * which repaints the preview and tells the owner.
 */
#include "app/panes/photo/PhotoFrameStylePage.h"

#include "app/dialogs/ViewFileDialog.h"
#include "app/ui/controls/BitmapButton.h"
#include "app/ui/controls/GradientPicker.h"
#include "pictures/ImageParts.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace {
constexpr int kMargin = 6;
constexpr int kRadioTop = 6;
constexpr int kChoiceTop = 30;
// This is the width of the white border painted around the palette cells, and the inset of the
// grid and caption inside the area.
constexpr int kGridMargin = 4;
// This is the upper limit of a palette cell's side in pixels; Layout uses 8 as the lower limit.
constexpr int kMaxCell = 20;
} // namespace

CPhotoFrameStylePage::CPhotoFrameStylePage(CFrameFillOwner* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setMouseTracking(true);
    auto* group = new QButtonGroup(this);
    const struct {
        int32_t id;
        const char* text;
    } radios[] = {{kSolidRadio, "色指定"}, {kGradientRadio, "グラデーション"}, {kPictureRadio, "イメージ"}};
    for (int32_t i = 0; i < 3; ++i) {
        m_radios[i] = control_id::Set(new QRadioButton(QString::fromUtf8(radios[i].text), this), radios[i].id);
        // The button ids 0..2 equal the PhotoFrameStyleLogic::Choice values, so idClicked hands
        // OnChoice the choice directly.
        group->addButton(m_radios[i], i);
    }
    // The picture choice is never offered; it only comes from a frame's fill.
    m_radios[PhotoFrameStyleLogic::kPicture]->hide();
    m_radios[PhotoFrameStyleLogic::kPicture]->setEnabled(false);
    connect(group, &QButtonGroup::idClicked, this, &CPhotoFrameStylePage::OnChoice);

    m_colourLabel = control_id::Set(new QLabel(QString::fromUtf8("飾り枠の色(&F)"), this), kColourLabel);
    // Only its place counts: the palette grid and the image button sit there.
    m_colourButton = control_id::Set(new QPushButton(QString::fromUtf8("色付ボタン"), this), kColourButton);
    m_colourButton->hide();
    m_colourButton->setEnabled(false);
    m_paletteEdit = control_id::Set(new BitmapButton(this), kPaletteEdit);
    m_paletteEdit->LoadBitmaps("PALETTEL", "PALETTELD");
    m_paletteEdit->resize(m_paletteEdit->sizeHint());
    m_paletteEdit->setToolTip(QString::fromUtf8("パレットの編集"));
    connect(m_paletteEdit, &QAbstractButton::clicked, this, &CPhotoFrameStylePage::OnEditPalette);
    // The colours are drawn on the page: the caption's key goes to their palette button.
    m_colourLabel->setBuddy(m_paletteEdit);

    m_picker = new GradientPicker(m_logic.gradient, this);
    // Each edit in the picker goes straight to the owner through the same path as the radios and
    // the palette.
    connect(m_picker, &GradientPicker::changed, this, &CPhotoFrameStylePage::NotifyFrameFillChanged);

    m_imageButton = control_id::Set(new QPushButton(QString::fromUtf8("イメージの選択"), this), kImageButton);
    connect(m_imageButton, &QPushButton::clicked, this, &CPhotoFrameStylePage::OnSelectImage);

    // The minimum height leaves room for the radio row above the picker and the bottom margin.
    setMinimumSize(270, m_picker->sizeHint().height() + kChoiceTop + kMargin);
    Layout();
    m_picker->Reload();
    UpdateControls();
}

CPhotoFrameStylePage::~CPhotoFrameStylePage() = default;

void CPhotoFrameStylePage::Layout()
{
    // Radios run left to right, each placed 12 pixels after the previous one's adjusted width.
    int x = kMargin + 4;
    for (QRadioButton* radio : m_radios) {
        radio->adjustSize();
        radio->move(x, kRadioTop);
        x += radio->width() + 12;
    }
    // One area under the radio row is shared by the picker, the palette and the image button, and
    // only the current choice's controls are visible. It is clamped to zero size on a tiny page.
    const QRect area(kMargin, kChoiceTop, std::max(0, width() - 2 * kMargin), std::max(0, height() - kChoiceTop - kMargin));
    m_picker->setGeometry(area);
    m_colourLabel->adjustSize();
    m_colourLabel->move(area.left() + kGridMargin, area.top());
    m_colourButton->setGeometry(area.left() + kGridMargin, area.top() + m_colourLabel->height() + 4, 60, 24);
    // Twelve square cells across the picker's width, within the grid margins.
    const int32_t cell = std::clamp((area.width() - 2 * kGridMargin) / kPaletteColumns, 8, kMaxCell);
    m_palette.grid.cellWidth = m_palette.grid.cellHeight = cell;
    // The grid starts at the hidden colour button's place, just under the caption.
    m_palette.grid.origin = m_colourButton->pos();
    const QRect bounds = m_palette.grid.Bounds();
    // Because right()+1 is the first column past the grid, the edit button's right edge lines up
    // with the grid's. It sits 5 pixels below the last row.
    m_paletteEdit->move(bounds.right() + 1 - m_paletteEdit->width(), bounds.bottom() + 1 + 5);
    m_imageButton->adjustSize();
    m_imageButton->move(m_colourButton->pos());
}

int32_t CPhotoFrameStylePage::IsRecolourableFrame() const
{
    const CVxImageParts* frame = m_owner ? m_owner->GetCurrentFrame() : nullptr;
    // Without an owner or a frame the answer is 0, which disables the radios and hides every
    // choice's controls.
    return frame && frame->IsOneBitDecoFrame() ? 1 : 0;
}

bool CPhotoFrameStylePage::PaletteShown() const
{
    return m_logic.choice == PhotoFrameStyleLogic::kSolid && IsRecolourableFrame();
}

void CPhotoFrameStylePage::UpdateControls()
{
    const bool recolourable = IsRecolourableFrame() != 0;
    const int32_t choice = m_logic.choice;
    // Only the solid and gradient radios follow the frame. The picture radio stays hidden and is
    // only checked to mirror the choice.
    for (int32_t i = 0; i < 2; ++i) {
        m_radios[i]->setEnabled(recolourable);
        m_radios[i]->setChecked(i == choice);
    }
    m_radios[PhotoFrameStyleLogic::kPicture]->setChecked(choice == PhotoFrameStyleLogic::kPicture);
    const auto show = [&](QWidget* widget, int32_t itsChoice) {
        const bool on = recolourable && choice == itsChoice;
        widget->setVisible(on);
        widget->setEnabled(on);
    };
    show(m_colourLabel, PhotoFrameStyleLogic::kSolid);
    show(m_paletteEdit, PhotoFrameStyleLogic::kSolid);
    show(m_picker, PhotoFrameStyleLogic::kGradient);
    show(m_imageButton, PhotoFrameStyleLogic::kPicture);
    // A hidden palette gets the same Leave it gets when the pointer leaves the page.
    if (!PaletteShown())
        m_palette.Leave();
    // The colour is marked even while the palette is hidden, so the right cell shows when solid is
    // chosen again.
    m_palette.SetCurrentColour(m_logic.colour);
    update();
}

void CPhotoFrameStylePage::RefreshGradientView()
{
    // The picker is reloaded only while it is the visible choice.
    if (IsRecolourableFrame() && m_logic.choice == PhotoFrameStyleLogic::kGradient)
        m_picker->Reload();
}

void CPhotoFrameStylePage::SetFill(const FILL_PARAM& fill, const CVxImageItem* pattern)
{
    m_logic.SetFill(fill, pattern);
    // Before the first show only the logic takes the fill; the widgets catch up in OnSetActive.
    if (!m_created)
        return;
    m_picker->Reload();
    UpdateControls();
}

int32_t CPhotoFrameStylePage::GetFill(CVxImageItem*& pattern, FILL_PARAM& fill) const
{
    // Returning 0 leaves the caller's prepared block as it was, so CPhotoSheet then keeps
    // DefaultFrameFill.
    if (!m_created)
        return 0;
    m_logic.WriteFill(fill, pattern);
    return 1;
}

void CPhotoFrameStylePage::OnSetActive()
{
    m_created = true;
    // With no owner or no frame, the page keeps the fill it already had.
    if (const CVxImageParts* frame = m_owner ? m_owner->GetCurrentFrame() : nullptr)
        m_logic.SetFill(frame->GetFrameFill(), frame->GetFramePattern());
    m_picker->Reload();
    UpdateControls();
}

bool CPhotoFrameStylePage::OnKillActive()
{
    m_palette.Leave();
    if (m_logic.CanLeave())
        return true;
    message_box::Show(string_table::Load(own_string::kFramePatternMissing), message_box::iconExclamation, {}, this);
    return false;
}

void CPhotoFrameStylePage::OnChoice(int32_t choice)
{
    // A click on the radio that is already chosen stops here, and nothing is sent.
    if (!m_logic.Choose(choice))
        return;
    UpdateControls();
    // UpdateControls runs first and makes the picker visible, so RefreshGradientView then reloads
    // it for the gradient choice.
    RefreshGradientView();
    NotifyFrameFillChanged();
}

void CPhotoFrameStylePage::NotifyFrameFillChanged()
{
    // A picture choice without a loaded picture stays silent, so the owner is not asked to apply a
    // fill that has no pattern.
    if (!m_owner || !m_logic.ShouldNotify())
        return;
    InvalidateFillPreview();
    m_owner->PageChanged(CFrameFillOwner::kFrameFillChanged, 0);
}

QRect CPhotoFrameStylePage::GetFillPreviewRect() const
{
    // The preview is found by its control id among the picker's children; if it is missing, the
    // result is an empty rectangle.
    const QWidget* preview = control_id::Find<QWidget>(m_picker, kPreview);
    return preview ? preview->rect() : QRect();
}

void CPhotoFrameStylePage::InvalidateFillPreview()
{
    if (QWidget* preview = control_id::Find<QWidget>(m_picker, kPreview))
        preview->update(GetFillPreviewRect());
}

void CPhotoFrameStylePage::OnSelectImage()
{
    // Either an empty path or a failed load ends here, and the owner is not told.
    const std::filesystem::path chosen = ChoosePictureFile(QString::fromUtf8("イメージファイルの読み込み"),
                                                           ProgramFolders::ProgramDataFolder(), this, 1);
    if (chosen.empty() || !m_logic.LoadPattern(chosen))
        return;
    NotifyFrameFillChanged();
}

void CPhotoFrameStylePage::OnEditPalette()
{
    m_palette.EditPalette();
    // Editing can change the palette's cells, so the current colour is marked again afterwards.
    m_palette.SetCurrentColour(m_logic.colour);
}

void CPhotoFrameStylePage::paintEvent(QPaintEvent*)
{
    if (!PaletteShown())
        return; // the page's own button-face background
    QPainter painter(this);
    const QRect bounds = m_palette.grid.Bounds();
    // The white backing reaches kGridMargin pixels beyond the cells on each side.
    painter.fillRect(bounds.adjusted(-kGridMargin, -kGridMargin, kGridMargin, kGridMargin), Qt::white);
    m_palette.Paint(painter);
}

void CPhotoFrameStylePage::mouseMoveEvent(QMouseEvent* event)
{
    if (PaletteShown())
        m_palette.MouseMove(event->position().toPoint());
}

void CPhotoFrameStylePage::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release while the palette is shown picks a colour.
    if (event->button() != Qt::LeftButton || !PaletteShown())
        return;
    // Click yields a colour only on a hit cell. The colour reaches the frame when the owner reads
    // it back through GetFill.
    if (const auto chosen = m_palette.Click(event->position().toPoint())) {
        m_logic.colour = *chosen;
        NotifyFrameFillChanged();
    }
}

void CPhotoFrameStylePage::leaveEvent(QEvent*) { m_palette.Leave(); }

// Each show, the first included, runs OnSetActive, which also sets m_created so GetFill starts
// answering.
void CPhotoFrameStylePage::showEvent(QShowEvent*) { OnSetActive(); }

void CPhotoFrameStylePage::hideEvent(QHideEvent*)
{
    m_palette.Leave();
    // Another tab of the sheet was chosen while the picture choice has no
    // picture: the page tells the user and comes back (a sheet that asks
    // OnKillActive itself never lets it go that far).
    if (m_logic.CanLeave())
        return;
    // A QPointer lets the queued call below notice that the tab widget was destroyed before it
    // ran.
    QPointer<QTabWidget> tabs = EnclosingTabs();
    if (!tabs)
        return;
    // Asked once the tab change is complete.
    QMetaObject::invokeMethod(
        this,
        [this, tabs] {
            // The call is skipped if the tabs were hidden or this page is current again.
            // Otherwise, a failing OnKillActive shows the message and brings the page back.
            if (tabs && tabs->isVisible() && tabs->currentWidget() != this && !OnKillActive())
                tabs->setCurrentWidget(this);
        },
        Qt::QueuedConnection);
}

QTabWidget* CPhotoFrameStylePage::EnclosingTabs() const
{
    // Only the nearest enclosing QTabWidget is tried; if the page is not one of its tabs, the
    // search stops with null.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs->indexOf(const_cast<CPhotoFrameStylePage*>(this)) >= 0 ? tabs : nullptr;
    return nullptr;
}

void CPhotoFrameStylePage::resizeEvent(QResizeEvent*)
{
    Layout();
    // A visible picker is reloaded after the new layout.
    if (m_logic.choice == PhotoFrameStyleLogic::kGradient)
        m_picker->Reload();
}
