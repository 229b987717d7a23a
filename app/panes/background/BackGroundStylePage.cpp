/*
 * Builds the adjustment page for soft edges and their sides, the image fit with a trimming preview
 * and rotation, fading, and an image-quality dialog, all over the host's working background. Load
 * reads the working copy into member state, then sets the controls with m_loading raised, so that
 * Notify ignores the handlers those changes trigger. A user's change updates the members; Notify
 * then writes them into the working copy through StoreStyleToObject and calls the host's commit.
 * TrimArea works on the page's m_trim and rotation: it writes the cutout percentages into the
 * working copy while dragging and commits on release.
 */
#include "app/panes/background/BackGroundStylePage.h"

#include "app/panes/picture/DibSheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/BackGround.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTransform>
#include <QVBoxLayout>

namespace {
// RECT's right and bottom are exclusive and QRect's corner points inclusive: RECT{2,2,258,168}
// becomes a 256x166 QRect at (2,2).
QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
POINT ToPoint(QPoint p) { return POINT{p.x(), p.y()}; }

// Group ids are the indices 0 to 3, apart from the control ids given to each radio.
QButtonGroup* RadioRow(QWidget* owner, QBoxLayout* into, const std::array<int, 4>& ids,
                       const std::array<const char*, 4>& texts)
{
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < 4; ++i) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(texts[i]), owner), ids[i]);
        group->addButton(radio, i);
        into->addWidget(radio);
    }
    into->addStretch(1);
    return group;
}

void Check(QButtonGroup* group, int32_t index)
{
    // An exclusive group cannot uncheck every button; exclusivity is lifted for a negative index,
    // e.g. fit choice -1 without a picture, so all stay unchecked.
    group->setExclusive(index >= 0);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}
} // namespace

// The trimming preview: the picture, and in trimming mode the frame with
// its handles, dragged to move or resize it.
class TrimArea : public QWidget {
public:
    // Mouse tracking lets the cursor change over handles without a pressed button.
    explicit TrimArea(CBackGroundStylePage& page) : QWidget(&page), m_page(page) { setMouseTracking(true); }

    RECT PreviewRect() const { return RECT{2, 2, width() - 2, height() - 2}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool trimming = m_page.IsTrimming();
        painter.fillRect(ToQRect(PreviewRect()), trimming ? QColor(Qt::white) : palette().color(QPalette::Button));
        const CDIB* dib = m_page.PictureDib();
        if (!dib)
            return;
        const QImage image = PackedDibToImage(dib->Block());
        const QRect target = ToQRect(m_page.m_trim.picture);
        painter.save();
        painter.setClipRect(ToQRect(PreviewRect()));
        // Only the trimming view rotates, about the picture's centre; the negated angle turns it
        // anticlockwise on screen.
        if (trimming && m_page.m_rotation != 0) {
            painter.translate(target.center());
            painter.rotate(-m_page.m_rotation);
            painter.translate(-target.center());
        }
        painter.drawImage(target, image);
        painter.restore();
        if (!trimming)
            return;
        // The clip is set again because restore() dropped it; XOR keeps the frame visible over any
        // picture colour, and the handles are hidden while dragging.
        painter.setClipRect(ToQRect(PreviewRect()));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        painter.drawRect(ToQRect(m_page.m_trim.frame));
        if (!m_dragging)
            for (int i = 0; i < 8; ++i)
                painter.fillRect(ToQRect(TrimPreview::HandleRect(m_page.m_trim.frame, i)), Qt::white);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!m_page.IsTrimming() || event->button() != Qt::LeftButton)
            return;
        const POINT p = ToPoint(event->position().toPoint());
        m_handle = m_page.m_trim.HitTestHandle(p);
        const RECT& f = m_page.m_trim.frame;
        // A press off every handle and outside the frame starts nothing; inside the frame,
        // m_handle stays -1 and the drag moves the frame.
        if (m_handle < 0 && !(p.x >= f.left && p.x < f.right && p.y >= f.top && p.y < f.bottom))
            return;
        m_dragging = true;
        m_start = p;
        // The frame at the press is kept in m_trim.saved.
        m_page.m_trim.saved = f;
        setCursor(m_handle < 0 ? Qt::SizeAllCursor : HandleCursor(m_handle));
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const POINT p = ToPoint(event->position().toPoint());
        if (!m_dragging) {
            const int32_t handle = m_page.IsTrimming() ? m_page.m_trim.HitTestHandle(p) : -1;
            setCursor(handle < 0 ? Qt::ArrowCursor : HandleCursor(handle));
            return;
        }
        const RECT moved = m_handle < 0 ? m_page.m_trim.Move(m_start, p)
                                        : m_page.m_trim.Resize(m_handle, p, PreviewRect());
        // Only a changed frame is stored and repainted; StoreTrim updates the working copy during
        // the drag, but the commit waits for the release.
        if (!(moved == m_page.m_trim.frame)) {
            m_page.m_trim.frame = moved;
            m_page.StoreTrim();
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!m_dragging)
            return;
        m_dragging = false;
        unsetCursor();
        m_page.StoreTrim();
        m_page.Notify();
        update();
    }

private:
    // The eight handles share four cursor shapes: 1 and 5 vertical, 3 and 7 horizontal, 2 and 6
    // and then 0 and 4 the two diagonals.
    static Qt::CursorShape HandleCursor(int32_t handle)
    {
        switch (handle % 4) {
        case 1: return Qt::SizeVerCursor;
        case 2: return Qt::SizeBDiagCursor;
        case 3: return Qt::SizeHorCursor;
        default: return Qt::SizeFDiagCursor;
        }
    }

    CBackGroundStylePage& m_page;
    bool m_dragging = false;
    int32_t m_handle = -1;
    POINT m_start{};
};

CBackGroundStylePage::CBackGroundStylePage(Host host, QWidget* parent)
    : CBackGroundStylePage(std::move(host), Variant(), parent)
{
}

CBackGroundStylePage::CBackGroundStylePage(Host host, Variant variant, QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_variant(std::move(variant))
{
    // The variant supplies the edge caption, the strength and width conversions, the spin control,
    // the adjust button and how the frame resizes.
    m_trim.frameProportions = m_variant.resizeInFrameProportions;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto* edge = control_id::Set(new QGroupBox(m_variant.edgeCaption, this), kEdgeGroup);
    auto* edgeColumn = new QVBoxLayout(edge);
    auto* strengthRow = new QHBoxLayout;
    m_strengths = RadioRow(edge, strengthRow, kStrengthIds, {"なし", "弱", "中", "強"});
    auto* sideRow = new QHBoxLayout;
    const std::array<const char*, 4> sides{"左辺", "上辺", "右辺", "下辺"};
    for (int i = 0; i < 4; ++i) {
        m_sideBoxes[i] = control_id::Set(new QCheckBox(QString::fromUtf8(sides[i]), edge), kSideIds[i]);
        sideRow->addWidget(m_sideBoxes[i]);
        connect(m_sideBoxes[i], &QCheckBox::clicked, this, [this, i](bool on) {
            // Bit i is side i in the order left, top, right, bottom; 0b0101 is left and right. The
            // notice comes after the commit, when an edge strength is set but no side is left.
            m_sides = uint16_t(on ? (m_sides | (1u << i)) : (m_sides & ~(1u << i)));
            Notify();
            if (m_strength > 0 && (m_sides & edgeAll) == 0)
                message_box::Show(string_table::Load(own_string::kSoftEdgeWithoutSides), message_box::iconInformation,
                                  {}, this);
        });
    }
    sideRow->addStretch(1);
    edgeColumn->addLayout(strengthRow);
    edgeColumn->addLayout(sideRow);
    column->addWidget(edge);

    m_fitGroup = control_id::Set(new QGroupBox(QStringLiteral("イメージサイズフィット"), this), 2054);
    auto* fitColumn = new QVBoxLayout(m_fitGroup);
    auto* fitRow = new QHBoxLayout;
    m_fits = RadioRow(m_fitGroup, fitRow, kFitIds, {"縦", "横", "縦横フィット", "切り抜き"});
    fitColumn->addLayout(fitRow);
    m_area = control_id::Set(new TrimArea(*this), kPreview);
    m_area->setFixedSize(260, 170);
    fitColumn->addWidget(m_area, 0, Qt::AlignHCenter);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(new QLabel(QStringLiteral("回転"), m_fitGroup));
    rotationRow->addWidget(new QLabel(QStringLiteral("0"), m_fitGroup));
    m_trackbar = control_id::Set(new QSlider(Qt::Horizontal, m_fitGroup), kTrackbar);
    m_trackbar->setRange(0, 359);
    m_trackbar->setTickInterval(30);
    m_trackbar->setPageStep(30);
    m_trackbar->setTickPosition(QSlider::TicksBelow);
    rotationRow->addWidget(m_trackbar, 1);
    rotationRow->addWidget(new QLabel(QStringLiteral("359"), m_fitGroup));
    m_rotationEdit = control_id::Set(new QLineEdit(m_fitGroup), kRotation);
    m_rotationEdit->setFixedWidth(44);
    m_rotationEdit->installEventFilter(this);
    rotationRow->addWidget(m_rotationEdit);
    if (m_variant.rotationSpin) {
        // The up-down control: up raises the angle.
        m_spin = control_id::Set(new QScrollBar(Qt::Vertical, m_fitGroup), kSpin);
        m_spin->setRange(0, 359);
        m_spin->setInvertedAppearance(true);
        m_spin->setInvertedControls(false);
        m_spin->setFixedSize(16, m_rotationEdit->sizeHint().height());
        rotationRow->addWidget(m_spin);
        connect(m_spin, &QScrollBar::valueChanged, this, [this](int value) {
            // The text check stops the echo when OnRotationTyped sets the spin or trackbar back to
            // the same value.
            if (!m_loading && m_rotationEdit->text() != QString::number(value)) {
                m_rotationEdit->setText(QString::number(value));
                OnRotationTyped(m_rotationEdit->text());
            }
        });
    }
    rotationRow->addWidget(new QLabel(QStringLiteral("度"), m_fitGroup));
    fitColumn->addLayout(rotationRow);
    m_reset = control_id::Set(new QPushButton(QStringLiteral("リセット(&R)"), m_fitGroup), kReset);
    fitColumn->addWidget(m_reset, 0, Qt::AlignRight);
    column->addWidget(m_fitGroup);

    m_fadeGroup = control_id::Set(new QGroupBox(QStringLiteral("イメージを淡くする"), this), 2087);
    auto* fadeRow = new QHBoxLayout(m_fadeGroup);
    m_fades = RadioRow(m_fadeGroup, fadeRow, kFadeIds, {"しない", "やや淡く", "中くらい", "ごく淡く"});
    column->addWidget(m_fadeGroup);
    m_adjust = control_id::Set(new QPushButton(QStringLiteral("画像調整(&I)"), this), kAdjust);
    column->addWidget(m_adjust, 0, Qt::AlignRight);
    // The adjust button is hidden unless the variant asks for it.
    m_adjust->setVisible(m_variant.adjustButton);
    column->addStretch(1);

    connect(m_strengths, &QButtonGroup::idClicked, this, &CBackGroundStylePage::OnStrength);
    connect(m_fits, &QButtonGroup::idClicked, this, [this](int id) {
        m_fitChoice = id;
        // The enable rules run first, so IsTrimming's controls are ready before the frame is reset
        // from the stored cutout.
        ApplyEnableRules();
        ResetTrimRect();
        Notify();
    });
    connect(m_fades, &QButtonGroup::idClicked, this, [this](int id) {
        m_fade = id;
        Notify();
    });
    connect(m_trackbar, &QSlider::valueChanged, this, [this](int value) {
        if (!m_loading && m_rotationEdit->text() != QString::number(value)) {
            m_rotationEdit->setText(QString::number(value));
            OnRotationTyped(m_rotationEdit->text());
        }
    });
    gesture_watch::WatchAll(m_trackbar, m_rotationEdit, m_spin);
    connect(m_rotationEdit, &QLineEdit::textEdited, this, &CBackGroundStylePage::OnRotationTyped);
    connect(m_reset, &QAbstractButton::clicked, this, &CBackGroundStylePage::OnReset);
    connect(m_adjust, &QAbstractButton::clicked, this, &CBackGroundStylePage::OnAdjust);
}

CBackGroundStylePage::~CBackGroundStylePage() = default;

int32_t CBackGroundStylePage::FitModeOfChoice(int32_t choice)
{
    // Choices 0 to 3 map to modes 0, 1, 3 and 4; any other choice gives mode 0. ChoiceOfFitMode
    // inverts this, and mode 2 or an unknown mode gives choice 0.
    static constexpr int32_t kModes[4] = {0, 1, 3, 4};
    return choice >= 0 && choice < 4 ? kModes[choice] : 0;
}

int32_t CBackGroundStylePage::ChoiceOfFitMode(int32_t mode)
{
    switch (mode) {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

// Strengths 0, 1, 2 and 3 or more give widths 0, 5, 10 and 20. The inverse puts 0–4 at 0, 5–9 at
// 1, 10–14 at 2 and above 14 at 3, so a width of 15 reads as 3 and is stored back as 20.
int32_t CBackGroundStylePage::SoftEdgeWidth(int32_t strength) { return strength >= 3 ? 20 : std::max(0, strength) * 5; }

int32_t CBackGroundStylePage::StrengthOfWidth(int32_t width) { return width > 14 ? 3 : std::max(0, width) / 5; }

int32_t CBackGroundStylePage::CorrectedRotation(const QString& text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    // "abc", "" or "-5" give 0; "400" or any value too large for a long long's parse but numeric
    // up to that range gives 359.
    if (!ok || value < 0)
        return 0;
    return value >= 360 ? 359 : int32_t(value);
}

const CDIB* CBackGroundStylePage::PictureDib() const
{
    const CVxBackGround* working = m_host.working ? m_host.working() : nullptr;
    // Picture controls follow the fill mode: a background with an image item but a solid or
    // gradient fill counts as no picture.
    if (!working || working->GetFill().mode != fillPicture || !working->GetImageItem())
        return nullptr;
    return working->GetImageItem()->GetDib();
}

// Trimming needs a picture and the fourth fit choice, "切り抜き".
bool CBackGroundStylePage::IsTrimming() const { return PictureDib() && m_fitChoice == 3; }

void CBackGroundStylePage::Load()
{
    // The working copy is used unchecked; Refresh makes sure it exists before calling Load.
    const CVxBackGround* working = m_host.working();
    const BLOCK_EFFECT_PARAM& edge = working->GetBlockEffect();
    m_strength = std::clamp(m_variant.strengthOfWidth(edge.edgeBlur), 0, 3);
    m_sides = uint16_t(edge.edgeFlags & edgeAll);
    // Without a picture the choice is -1, so no fit radio is checked.
    m_fitChoice = PictureDib() ? ChoiceOfFitMode(working->GetFitMode()) : -1;
    const ImageEffect effect = ImageEffect::Unpack(working->GetPictureBlock());
    m_rotation = effect.rotation;
    m_fade = effect.fade;
    m_loading = true;
    Check(m_strengths, m_strength);
    for (int i = 0; i < 4; ++i)
        m_sideBoxes[i]->setChecked((m_sides >> i) & 1);
    Check(m_fits, m_fitChoice);
    Check(m_fades, m_fade);
    m_loading = false;
    ShowRotation(int32_t(m_rotation));
}

void CBackGroundStylePage::ShowRotation(int32_t value)
{
    // The flag is saved and restored, so ShowRotation can run inside another loading step without
    // ending it.
    const bool loading = m_loading;
    m_loading = true;
    m_rotationEdit->setText(QString::number(value));
    m_trackbar->setValue(value);
    if (m_spin)
        m_spin->setValue(value);
    m_loading = loading;
}

bool CBackGroundStylePage::IsRotationFocused() const { return m_rotationEdit->hasFocus(); }

void CBackGroundStylePage::ApplyEnableRules()
{
    const bool picture = PictureDib() != nullptr;
    for (QCheckBox* box : m_sideBoxes)
        box->setEnabled(m_strength > 0);
    m_fitGroup->setEnabled(picture);
    const bool trimming = IsTrimming();
    for (QWidget* w : {static_cast<QWidget*>(m_area), static_cast<QWidget*>(m_trackbar),
                       static_cast<QWidget*>(m_rotationEdit), static_cast<QWidget*>(m_reset)})
        w->setEnabled(trimming);
    if (m_spin)
        m_spin->setEnabled(trimming);
    m_fadeGroup->setEnabled(picture);
    m_adjust->setEnabled(picture);
}

void CBackGroundStylePage::Refresh()
{
    if (!m_host.working || !m_host.working())
        return;
    // Load runs first because the enable rules and the trim frame depend on m_fitChoice.
    Load();
    ApplyEnableRules();
    ResetTrimRect();
}

void CBackGroundStylePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time the tab is shown, the page re-reads the working copy.
    Refresh();
}

void CBackGroundStylePage::ResetTrimRect()
{
    const CDIB* dib = PictureDib();
    if (!dib)
        return;
    // With no card-rectangle callback, the card size is that of an empty DRect.
    const DRect card = m_host.cardRect ? m_host.cardRect() : DRect{};
    const ImageEffect e = ImageEffect::Unpack(m_host.working()->GetPictureBlock());
    m_trim.Reset(TrimPreview::ImageRect(m_area->PreviewRect(), dib->Width(), dib->Height()), card.Width(),
                 card.Height(), TrimPercent{e.cutoutWidth, e.cutoutHeight, e.cutoutOffsetX, e.cutoutOffsetY});
    m_area->update();
}

void CBackGroundStylePage::StoreTrim()
{
    // Only the cutout fields change, in the working copy, without a commit.
    const TrimPercent p = m_trim.Store();
    CVxBackGround* working = m_host.working();
    ImageEffect e = ImageEffect::Unpack(working->GetPictureBlock());
    e.cutoutWidth = p.width;
    e.cutoutHeight = p.height;
    e.cutoutOffsetX = p.offsetX;
    e.cutoutOffsetY = p.offsetY;
    working->SetPictureBlock(e.Pack());
}

void CBackGroundStylePage::StoreStyleToObject(CVxBackGround& background) const
{
    BLOCK_EFFECT_PARAM edge = background.GetBlockEffect();
    edge.edgeBlur = m_variant.widthOfStrength(m_strength);
    // Flag bits outside edgeAll are kept; with strength 0, every side bit is cleared.
    edge.edgeFlags = uint16_t((edge.edgeFlags & ~edgeAll) | (m_strength > 0 ? (m_sides & edgeAll) : 0));
    background.SetBlockEffect(edge);
    // Choice -1 (no picture) stores fit mode 0.
    background.SetFitMode(FitModeOfChoice(m_fitChoice));
    ImageEffect e = ImageEffect::Unpack(background.GetPictureBlock());
    e.rotation = m_rotation;
    e.fade = m_fade;
    background.SetPictureBlock(e.Pack());
}

void CBackGroundStylePage::Notify()
{
    // Nothing is stored or committed while loading or without a working copy.
    if (m_loading || !m_host.working || !m_host.working())
        return;
    StoreStyleToObject(*m_host.working());
    m_host.commit();
    m_area->update();
}

void CBackGroundStylePage::OnStrength(int32_t index)
{
    if (index != m_strength) {
        // Strength 0 clears the sides, a move up from 0 turns all four on, and a move between
        // non-zero strengths keeps them; Notify runs even when the strength is the same.
        if (index == 0)
            m_sides = 0;
        else if (m_strength == 0)
            m_sides = edgeAll;
        m_strength = index;
        m_loading = true;
        for (int i = 0; i < 4; ++i)
            m_sideBoxes[i]->setChecked((m_sides >> i) & 1);
        m_loading = false;
    }
    ApplyEnableRules();
    Notify();
}

void CBackGroundStylePage::OnRotationTyped(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Partial or out-of-range text is ignored here; eventFilter corrects it when focus leaves.
    // Each valid keystroke commits.
    if (!ok || value < 0 || value > 359)
        return; // corrected on leaving
    m_rotation = value;
    if (m_trackbar->value() != value || (m_spin && m_spin->value() != value)) {
        // The flag keeps the trackbar and spin handlers from running OnRotationTyped again.
        m_loading = true;
        m_trackbar->setValue(value);
        if (m_spin)
            m_spin->setValue(value);
        m_loading = false;
    }
    Notify();
}

bool CBackGroundStylePage::eventFilter(QObject* watched, QEvent* event)
{
    // Only a visible page corrects and commits. Text that reads the same but is not canonical,
    // such as "007", is rewritten to "7" and committed.
    if (watched == m_rotationEdit && event->type() == QEvent::FocusOut && isVisible()) {
        const int32_t value = CorrectedRotation(m_rotationEdit->text());
        if (m_rotationEdit->text() != QString::number(value) || value != int32_t(m_rotation)) {
            m_rotation = value;
            ShowRotation(value);
            Notify();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CBackGroundStylePage::ClearTrim()
{
    // Full size, no offset and no rotation, stored in the working copy without a commit; OnReset
    // then commits through Notify.
    CVxBackGround* working = m_host.working();
    ImageEffect e = ImageEffect::Unpack(working->GetPictureBlock());
    e.cutoutWidth = e.cutoutHeight = 100;
    e.cutoutOffsetX = e.cutoutOffsetY = 0;
    e.rotation = 0.0;
    working->SetPictureBlock(e.Pack());
    m_rotation = 0;
    ShowRotation(0);
    ResetTrimRect();
}

void CBackGroundStylePage::OnReset()
{
    ClearTrim();
    Notify();
}

void CBackGroundStylePage::OnAdjust()
{
    if (!PictureDib())
        return;
    // The dialog edits a clone, so a cancel leaves the working copy as it was.
    std::unique_ptr<CVxParts> copy = m_host.working()->Clone(0);
    std::unique_ptr<CVxBackGround> clone(static_cast<CVxBackGround*>(copy.release()));
    ImageEffect record = ImageEffect::Unpack(clone->GetPictureBlock());
    if (!RunImageQualityDialog(record, clone->GetImageItem()->GetDib(), this))
        return; // the clone goes
    clone->SetPictureBlock(record.Pack());
    // On acceptance, the working copy gets the same record for the preview, and the clone is
    // committed through the host.
    m_host.working()->SetPictureBlock(record.Pack());
    m_area->update();
    m_host.commitAdjusted(std::move(clone));
}
