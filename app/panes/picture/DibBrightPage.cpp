/*
 * The picture sheet's brightness page, with two track bars, a gamma edit with spin arrows, tint
 * radios with a colour button, a reset button and a preview. Every user action goes through
 * ToneRules, built on the bound record, which changes the record and answers what the controls
 * show. The handlers then repaint the preview and Notify the sheet. ShowRecord fills the controls
 * with m_loading set, so their change signals write nothing back. The preview keeps two caches: a
 * copy scaled to the preview, cleared on reload, and the toned result, cleared on every change.
 */
#include "app/panes/picture/DibBrightPage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/common/RadioGroup.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using adjust::ToneRules;

namespace {
QSlider* ToneBar(QWidget* parent, int32_t id)
{
    // Positions run 0 to 200, and a page step moves 10.
    auto* bar = control_id::Set(new QSlider(Qt::Horizontal, parent), id);
    bar->setRange(0, 200);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    return bar;
}

// A track bar in its group, with its end labels.
QGroupBox* BarGroup(QWidget* parent, const char* title, QSlider* bar, const char* low, const char* high)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QString::fromUtf8(low), group));
    // The bar was made with the page as parent and is moved into its group here, so the group's
    // row lays it out.
    bar->setParent(group);
    row->addWidget(bar, 1);
    row->addWidget(new QLabel(QString::fromUtf8(high), group));
    return group;
}
} // namespace

CDibBright::CDibBright(CDibSheet& sheet, QWidget* parent)
    : CDibAdjustPage(sheet, parent), m_contrast(ToneBar(this, kContrastBar)), m_brightness(ToneBar(this, kBrightnessBar)),
      m_gamma(control_id::Set(new QLineEdit(this), kGammaEdit)), m_spin(new SpinArrows(kGammaSpin, this)),
      m_colour(control_id::Set(new CColorButton(this), kColourButton)),
      m_reset(control_id::Set(new QPushButton(QString::fromUtf8("リセット(&R)"), this), kResetButton)),
      m_preview(control_id::Set(new QWidget(this), kPreview))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BarGroup(this, "コントラスト(&C)", m_contrast, "弱", "強"));
    layout->addWidget(BarGroup(this, "明るさ(&B)", m_brightness, "暗", "明"));

    auto* lower = new QHBoxLayout;
    auto* gammaBox = new QGroupBox(QString::fromUtf8("ガンマ補正(&G)"), this);
    auto* gammaRow = new QHBoxLayout(gammaBox);
    m_gamma->setParent(gammaBox);
    m_spin->setParent(gammaBox);
    m_gamma->setFixedWidth(56);
    gammaRow->addWidget(m_gamma);
    gammaRow->addWidget(m_spin);
    gammaRow->addStretch();
    lower->addWidget(gammaBox);
    auto* tintBox = new QGroupBox(QString::fromUtf8("単色効果(&M)"), this);
    auto* tintRow = new QHBoxLayout(tintBox);
    m_tints = MakeRadioGroup(tintBox, tintRow,
                             {{"なし", kNoneRadio}, {"白黒", kMonoRadio}, {"セピア", kSepiaRadio}, {"色", kColourRadio}});
    m_colour->setParent(tintBox);
    m_colour->setFixedSize(36, 22);
    tintRow->addWidget(m_colour);
    lower->addWidget(tintBox, 1);
    layout->addLayout(lower);

    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(m_reset);
    layout->addLayout(resetRow);
    m_preview->setMinimumSize(240, 140);
    layout->addWidget(m_preview, 1);

    // Gamma spin positions run 1 to 500.
    m_spin->SetRange(1, 500);
    gesture_watch::WatchAll(m_contrast, m_brightness, m_gamma, m_spin);
    // valueChanged fires on every step of a drag and when ShowRecord sets the bars, which is why
    // OnTrack checks m_loading.
    connect(m_contrast, &QSlider::valueChanged, this, [this](int v) { OnTrack(ToneRules::Contrast, v); });
    connect(m_brightness, &QSlider::valueChanged, this, [this](int v) { OnTrack(ToneRules::Brightness, v); });
    // The card follows a drag from the small preview; the release shows the whole picture.
    for (QSlider* bar : {m_contrast, m_brightness})
        gesture_watch::OnDragEnd(bar, this, [this] { Changed(); });
    connect(m_gamma, &QLineEdit::textEdited, this, &CDibBright::OnGammaEdited);
    connect(m_spin, &SpinArrows::DeltaPos, this, &CDibBright::OnSpin);
    connect(m_tints, &QButtonGroup::idClicked, this, &CDibBright::OnTint);
    connect(m_colour, &QPushButton::clicked, this, &CDibBright::OnColour);
    connect(m_reset, &QPushButton::clicked, this, &CDibBright::OnReset);
}

CDibBright::~CDibBright() = default;

ToneRules& CDibBright::Rules()
{
    // Rebuilt whenever Bind supplies another record, so the rules never act on an earlier record;
    // the first call needs a bound record.
    if (!m_rules || m_rulesRecord != m_record) {
        m_rules = std::make_unique<ToneRules>(*m_record);
        m_rulesRecord = m_record;
    }
    return *m_rules;
}

void CDibBright::OnInitDialog()
{
    // The scaled preview copy is dropped so the first show after a reset builds it from the
    // current picture.
    m_scaled.Clear();
    ShowRecord();
}

void CDibBright::Reload()
{
    m_scaled.Clear();
    // Controls are refilled only after the first show; before it, that show loads them.
    if (m_initialised && m_record != nullptr)
        ShowRecord();
    InvalidatePreview();
}

void CDibBright::ShowRecord()
{
    m_loading = true;
    ToneRules& rules = Rules();
    rules.Load();
    m_contrast->setValue(rules.Position(ToneRules::Contrast));
    m_brightness->setValue(rules.Position(ToneRules::Brightness));
    m_gamma->setText(rules.GammaText());
    m_spin->SetPos(rules.SpinPosition());
    SetRadio(m_tints, m_record->tint);
    m_colour->m_colour = m_record->tintColor;
    m_colour->setVisible(rules.ColourButtonShown());
    m_colour->update();
    m_loading = false;
    InvalidatePreview();
}

void CDibBright::Store()
{
    // Writes only while shown after the first load, passing the gamma text as typed.
    if (!CanStore())
        return;
    Rules().Store(m_gamma->text());
}

bool CDibBright::IsEditFocused() const { return m_gamma->hasFocus(); }

void CDibBright::Changed()
{
    InvalidatePreview();
    // Every change repaints the preview and tells the sheet with kind 0.
    Notify(0);
}

void CDibBright::OnTrack(ToneRules::Track which, int32_t position)
{
    if (m_loading || m_record == nullptr)
        return;
    Rules().MoveTrack(which, position);
    Changed();
}

void CDibBright::OnGammaEdited()
{
    if (m_loading || m_record == nullptr || !isVisible())
        return;
    // The spin follows only when the typed text is accepted, but the sheet is told either way.
    if (Rules().TypeGamma(m_gamma->text()))
        m_spin->SetPos(Rules().SpinPosition());
    Changed();
}

void CDibBright::OnSpin(int32_t delta)
{
    if (m_record == nullptr)
        return;
    // The text is always rewritten from the rules, so it shows the gamma value in force.
    if (Rules().Spin(delta))
        m_spin->SetPos(Rules().SpinPosition());
    m_gamma->setText(Rules().GammaText());
    Changed();
}

void CDibBright::OnTint(int32_t mode)
{
    if (m_record == nullptr)
        return;
    Rules().ChooseTint(mode);
    // The button re-reads the record's colour after the tint is chosen and is shown only when the
    // rules say so.
    m_colour->m_colour = m_record->tintColor;
    m_colour->setVisible(Rules().ColourButtonShown());
    m_colour->update();
    Changed();
}

void CDibBright::OnColour()
{
    if (m_record == nullptr || !isVisible())
        return;
    // The chooser starts from the record's colour; a cancelled choice leaves the record and
    // preview unchanged.
    m_colour->m_colour = m_record->tintColor;
    if (!m_colour->ChooseFromPalette())
        return;
    Rules().SetTintColour(m_colour->m_colour);
    Changed();
}

void CDibBright::OnReset()
{
    if (m_record == nullptr)
        return;
    Rules().Reset();
    // ShowRecord repaints, but with m_loading set its control changes tell the sheet nothing, so
    // Notify follows.
    ShowRecord();
    Notify(0);
}

void CDibBright::InvalidatePreview()
{
    // Only the toned image is dropped; the scaled copy stays valid while the picture is the same.
    m_processed.Clear();
    update();
}

void CDibBright::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RECT frame = PreviewArea(m_preview);
    const QRect frameRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    painter.fillRect(frameRect, Qt::white);
    // The frame is painted white even without a picture or record.
    if (m_picture == nullptr || m_picture->IsEmpty() || m_record == nullptr)
        return;
    // The same 10-pixel margin as PictureArea.
    const RECT area{frame.left + 10, frame.top + 10, frame.right - 10, frame.bottom - 10};
    const RECT place = adjust::PlacePreview(area, m_picture->Width(), m_picture->Height());
    const int32_t pw = place.right - place.left, ph = place.bottom - place.top;
    if (m_processed.IsEmpty()) {
        // A scaled copy is made once, and only when the placed rectangle is smaller than the
        // picture; otherwise the picture is toned at full size.
        if (m_scaled.IsEmpty() && (pw < m_picture->Width() || ph < m_picture->Height()))
            m_scaled.Attach(ScaleDibNearest(m_picture->Block(), pw, ph));
        // The toned result stays in m_processed until the next InvalidatePreview, so repaints
        // without a change reuse it.
        adjust::ApplyTonePreview(m_scaled.IsEmpty() ? *m_picture : m_scaled, *m_record, Rules().Gamma(), m_processed);
    }
    GdiDC dc(painter, GdiDeviceCaps{});
    m_processed.Draw(dc, place);
}
