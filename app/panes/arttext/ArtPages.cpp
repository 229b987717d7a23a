/*
 * The pages of the decorated-text sheet: text, shape, colour, outline and 3-D. Each page copies
 * what it edits from the sheet's attribute block in Load. On each user change it calls the sheet's
 * OnPageChanged(0, 0). The text page first writes its whole block into the sheet; the other pages
 * keep their state and write only their own fields into a block passed to Collect. An m_loading
 * flag stops the change signals that programmatic updates raise from reaching the handlers.
 * OnKillActive refuses to leave a page whose size or 3-D edits are unreadable or out of range.
 */
#include "app/panes/arttext/ArtPages.h"

#include "app/panes/common/FillColourRows.h"
#include "app/panes/common/RadioGroup.h"
#include "app/panes/arttext/Art3DPreview.h"
#include "app/panes/arttext/ArtPageRules.h"
#include "app/panes/arttext/ArtShapeIcons.h"
#include "app/panes/arttext/ArtSheet.h"
#include "app/ui/FontControls.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/GradientPicker.h"
#include "app/ui/controls/IconButton.h"
#include "app/ui/controls/GestureWatch.h"
#include "arttext/ArtShared.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ImeState.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A label whose mnemonic moves the focus to its control.
QLabel* LabelFor(const char* text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(Utf8(text), parent);
    label->setBuddy(control);
    return label;
}

// The field is zeroed and at most its size minus one is copied, so a long name is cut but stays
// terminated.
void SetFace(ARTTEXT_STYLE& style, const std::string& face)
{
    std::memset(style.faceName, 0, sizeof style.faceName);
    std::memcpy(style.faceName, face.data(), std::min(face.size(), sizeof style.faceName - 1));
}

std::string FaceOf(const ARTTEXT_STYLE& style)
{
    // strnlen stops at the field's end, so a name that fills the field with no terminator still
    // reads correctly.
    return std::string(style.faceName, strnlen(style.faceName, sizeof style.faceName));
}

QString Format(const char* format, double value)
{
    char text[32];
    // snprintf into a fixed buffer truncates rather than overruns.
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

// Bytes 16-127 of a fill block and the style's gradient share one layout.
GRADIENT_PARAM GradientOf(const ARTTEXT_STYLE& style)
{
    return UnpackGradient(reinterpret_cast<const uint8_t*>(&style.gradient));
}
} // namespace

// --- Text page --------------------------------------------------------------------------

CArtTextPage::CArtTextPage(CArtSheet& sheet)
    : m_sheet(sheet), m_attr(sheet.Attr()), m_text(control_id::Set(new QLineEdit(this), kText)),
      m_face(control_id::Set(new CFontComboBox(this), kFace)), m_size(control_id::Set(new QComboBox(this), kSize)),
      m_bold(control_id::Set(new QCheckBox(Utf8("太字(&B)"), this), kBold)),
      m_italic(control_id::Set(new QCheckBox(Utf8("斜体(&I)"), this), kItalic)),
      m_orientation(control_id::Set(new QGroupBox(Utf8("文字の向き(&D)"), this), kOrientationGroup)),
      m_standard(control_id::Set(new QRadioButton(Utf8("標準"), m_orientation), kStandard)),
      m_upright(control_id::Set(new QRadioButton(Utf8("正立"), m_orientation), kUpright))
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelFor("文字(&T)", m_text, this), 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 3);
    grid->addWidget(LabelFor("フォント(&F)", m_face, this), 1, 0);
    grid->addWidget(m_face, 1, 1);
    grid->addWidget(m_size, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("pt"), this), 1, 3);
    auto* styleBox = new QGroupBox(Utf8("スタイル"), this);
    auto* styleRow = new QHBoxLayout(styleBox);
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    grid->addWidget(styleBox, 2, 0, 1, 2);
    auto* orientationRow = new QHBoxLayout(m_orientation);
    orientationRow->addWidget(m_standard);
    orientationRow->addWidget(m_upright);
    grid->addWidget(m_orientation, 2, 2, 1, 2);
    grid->setRowStretch(3, 1);

    // A wider drop-down lets long face names show in full.
    m_face->view()->setMinimumWidth(240);
    m_face->EnumerateFonts();
    m_face->FillFonts(0, std::string());
    m_size->setEditable(true);
    FillSizeComboBox(m_size);
    // The filter lets eventFilter see focus entering and leaving the text box to switch the input
    // method.
    m_text->installEventFilter(this);
    m_size->installEventFilter(this);

    gesture_watch::Watch(m_text);
    connect(m_text, &QLineEdit::textEdited, this, &CArtTextPage::OnTextEdited);
    connect(m_face, &QComboBox::activated, this, &CArtTextPage::OnFaceChosen);
    connect(m_size, &QComboBox::currentTextChanged, this, &CArtTextPage::OnSizeText);
    connect(m_bold, &QCheckBox::clicked, this, &CArtTextPage::OnStyleClicked);
    connect(m_italic, &QCheckBox::clicked, this, &CArtTextPage::OnStyleClicked);
    connect(m_standard, &QRadioButton::clicked, this, &CArtTextPage::OnOrientation);
    connect(m_upright, &QRadioButton::clicked, this, &CArtTextPage::OnOrientation);
    // Load runs last, after every connection, and sets m_loading so the size box's text change it
    // causes is ignored.
    Load();
}

void CArtTextPage::Load()
{
    // Re-reading the sheet drops any page edits not yet applied.
    m_attr = m_sheet.Attr();
    m_loading = true;
    m_text->setText(cp932::ToQString(ArtText(m_attr)));
    m_face->setCurrentIndex(m_face->ShowFace(FaceOf(m_attr.style)));
    // Size is stored in tenths, so 120 shows as "12.0".
    m_size->setCurrentText(Format("%.1f", m_attr.style.size / 10.0));
    // Bit 1 of fontStyle is bold and bit 2 is italic.
    m_bold->setChecked(m_attr.style.fontStyle & 1);
    m_italic->setChecked(m_attr.style.fontStyle & 2);
    (m_attr.orientation == artUpright ? m_upright : m_standard)->setChecked(true);
    ShowOrientation();
    m_loading = false;
}

void CArtTextPage::ShowOrientation()
{
    // Envelope shapes hide the orientation choice and lock the size, since ApplySelection sets the
    // orientation for them.
    const bool envelope = m_attr.engine == artEngineEnvelope;
    m_orientation->setVisible(!envelope);
    m_size->setEnabled(!envelope);
}

void CArtTextPage::Remeasure()
{
    // A face that makes no font leaves the metrics as they were.
    (void)CArtShared(CArtSheet::kScale).Measure(m_attr);
}

void CArtTextPage::ApplyToSheet()
{
    // The whole block is copied, so the sheet gets the new text, face, size and the metrics just
    // measured.
    m_sheet.Attr() = m_attr;
    m_sheet.OnPageChanged(0, 0);
}

void CArtTextPage::OnTextEdited(const QString& text)
{
    std::string bytes = cp932::FromQString(text);
    // Text is counted in CP932 bytes. Text past the limit is cut with cp932::Cut and written back
    // with signals blocked, so the box never shows more than the block can hold.
    if (bytes.size() > std::size_t(kArtTextMaxBytes)) {
        // The field holds 64 bytes: the typed rest is refused.
        bytes = cp932::Cut(bytes, kArtTextMaxBytes);
        const QSignalBlocker block(m_text);
        m_text->setText(cp932::ToQString(bytes));
    }
    // An edit that leaves the bytes unchanged, such as typing past the limit, neither remeasures
    // nor notifies.
    if (bytes == ArtText(m_attr))
        return;
    SetArtText(m_attr, bytes);
    Remeasure();
    // The sheet is told the text is empty before the block is applied.
    if (bytes.empty())
        m_sheet.OnTextEmptied();
    ApplyToSheet();
}

void CArtTextPage::OnFaceChosen()
{
    const std::string face = m_face->GetFaceName(m_face->currentIndex()).value_or(std::string());
    // An unknown index gives an empty name, which is ignored along with choosing the current face.
    if (face.empty() || face == FaceOf(m_attr.style))
        return;
    SetFace(m_attr.style, face);
    Remeasure();
    ApplyToSheet();
}

void CArtTextPage::OnSizeText(const QString& text)
{
    // m_loading covers the setCurrentText in Load; an empty box waits until something is typed.
    if (m_loading || text.isEmpty())
        return;
    const std::optional<uint16_t> size = art_rules::SizeFromText(text.toStdString());
    // Out of range is left to the check on leaving the page.
    if (!size || !art_rules::SizeInRange(*size) || *size == m_attr.style.size)
        return;
    m_attr.style.size = *size;
    Remeasure();
    ApplyToSheet();
}

void CArtTextPage::OnStyleClicked()
{
    // Only the two low bits are replaced: a style of 5 with bold cleared and italic set becomes 4
    // | 2 = 6.
    m_attr.style.fontStyle = uint8_t((m_attr.style.fontStyle & ~3) | (m_bold->isChecked() ? 1 : 0) |
                                     (m_italic->isChecked() ? 2 : 0));
    ApplyToSheet();
}

void CArtTextPage::OnOrientation()
{
    m_attr.orientation = m_upright->isChecked() ? artUpright : artStandard;
    ApplyToSheet();
}

// An editable combo box passes focus to its line edit, so both are checked.
bool CArtTextPage::IsEditFocused() const { return m_text->hasFocus() || m_size->hasFocus() || m_size->lineEdit()->hasFocus(); }

bool CArtTextPage::OnKillActive()
{
    // Two messages are used: one for an empty box and one for an unreadable or out-of-range size.
    // The range message is filled with 1 and 999 points.
    const std::string text = m_size->currentText().toStdString();
    const std::optional<uint16_t> size = art_rules::SizeFromText(text);
    if (text.empty()) {
        message_box::Show(string_table::Load(kSizeMissing), message_box::iconExclamation, {}, this);
    } else if (!size || !art_rules::SizeInRange(*size)) {
        char message[256];
        std::snprintf(message, sizeof message, string_table::Load(kSizeRange).c_str(), art_rules::kMinSize / 10,
                      art_rules::kMaxSize / 10);
        message_box::Show(message, message_box::iconExclamation, {}, this);
    } else {
        return true;
    }
    // Focus returns to the size box, and false keeps the sheet on this page.
    m_size->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CArtTextPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only the text box switches the input method: to hiragana on focus in, and back on focus out.
    // Every event still goes on to the base filter.
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (watched == m_text && m_sheet.Ime()) {
            if (in)
                m_sheet.Ime()->SetMode(CImeState::kHiragana, 1);
            else
                m_sheet.Ime()->Restore();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Shape page -------------------------------------------------------------------------

CArtShapePage::CArtShapePage(CArtSheet& sheet) : m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* curves = new QGroupBox(Utf8("曲線文字"), this);
    auto* envelopes = new QGroupBox(Utf8("変形文字"), this);
    auto* curveGrid = new QGridLayout(curves);
    auto* envelopeGrid = new QGridLayout(envelopes);
    // There are 40 buttons, 0-9 curves and 10-39 envelopes, each in a five-column grid of its
    // group. Envelope button 22 has k = 12, so it sits at row 2, column 2. The lambda passes the
    // overall index as the selection.
    for (int32_t i = 0; i < art_rules::kCurveButtons + art_rules::kEnvelopeButtons; ++i) {
        const bool curve = i < art_rules::kCurveButtons;
        const int32_t k = curve ? i : i - art_rules::kCurveButtons;
        auto* button = control_id::Set(new CIconButton(curve ? curves : envelopes),
                                       curve ? kFirstCurve + k : kFirstEnvelope + k);
        button->SetIcon(curve ? art_icons::CurveIcon(k) : art_icons::EnvelopeIcon(k), true);
        button->setFixedSize(36, 36);
        (curve ? curveGrid : envelopeGrid)->addWidget(button, k / 5, k % 5);
        connect(button, &QPushButton::clicked, this, [this, i] { Choose(i); });
        button->installEventFilter(this);
        m_buttons[std::size_t(i)] = button;
    }
    layout->addWidget(curves);
    layout->addWidget(envelopes);
    layout->addStretch(1);
    Load();
}

void CArtShapePage::Load()
{
    const ARTTEXT_ATTR& attr = m_sheet.Attr();
    // Selection is derived from the block, so an envelope with shape 4 selects button 14.
    m_selection = art_rules::SelectionOf(attr.engine, attr.shape);
    ShowSelection();
}

void CArtShapePage::ShowSelection()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->SetPushState(int32_t(i) == m_selection, false);
        // Only the chosen button takes Tab focus, so tabbing into the page lands on the current
        // shape.
        m_buttons[i]->setFocusPolicy(int32_t(i) == m_selection ? Qt::StrongFocus : Qt::ClickFocus);
        m_buttons[i]->update();
    }
}

void CArtShapePage::Choose(int32_t selection)
{
    // Re-choosing the current shape sends nothing; otherwise the sheet is notified and reads the
    // choice through Collect.
    if (selection == m_selection)
        return;
    m_selection = selection;
    ShowSelection();
    m_sheet.OnPageChanged(0, 0);
}

bool CArtShapePage::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (found == m_buttons.end())
        return QWidget::eventFilter(watched, event);
    const int32_t index = int32_t(found - m_buttons.begin());
    // Focus from Tab, Backtab or an arrow key (which uses OtherFocusReason) selects the button;
    // mouse focus is left to the clicked signal.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason)
            Choose(index);
    } else if (event->type() == QEvent::KeyPress) {
        // Five buttons a row; the arrows stay within the button's group.
        const bool curve = index < art_rules::kCurveButtons;
        // Limits keep arrows inside a group. From button 12, Up gives 7, which is before the
        // envelope group's first button 10, so focus stays put; the key is consumed either way.
        const int32_t first = curve ? 0 : art_rules::kCurveButtons;
        const int32_t last = curve ? art_rules::kCurveButtons - 1 : int32_t(m_buttons.size()) - 1;
        int32_t next = index;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left: next = index - 1; break;
        case Qt::Key_Right: next = index + 1; break;
        case Qt::Key_Up: next = index - 5; break;
        case Qt::Key_Down: next = index + 5; break;
        default: return QWidget::eventFilter(watched, event);
        }
        if (next >= first && next <= last)
            m_buttons[std::size_t(next)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A negative selection writes nothing into the block.
void CArtShapePage::Collect(ARTTEXT_ATTR& attr) const { art_rules::ApplySelection(m_selection, attr); }

// --- Colour page ------------------------------------------------------------------------

namespace {
GradientPickerModel::Options DecoOptions()
{
    GradientPickerModel::Options options;
    options.resetFirst = 0x00FFFF;
    options.resetLast = 0x0080FF;
    options.sampleTakesStopsOnly = true;
    return options;
}
} // namespace

CArtDecoPage::CArtDecoPage(CArtSheet& sheet) : m_sheet(sheet), m_style(sheet.Attr().style), m_model(DecoOptions())
{
    auto* layout = new QVBoxLayout(this);
    auto* kindBox = control_id::Set(new QGroupBox(Utf8("塗り色(&M)"), this), kGroup);
    auto* kindRow = new QHBoxLayout(kindBox);
    m_kinds = MakeRadioGroup(kindBox, kindRow,
                             {{"透明", kNone}, {"色指定", kSolid}, {"ﾊﾟﾀｰﾝ", kHatch}, {"グラデーション", kGradient}});
    // No fill and hatches are kept on texts that have them but not offered.
    m_kinds->button(fillNone)->hide();
    m_kinds->button(fillHatch)->hide();
    layout->addWidget(kindBox);
    auto* colours = new QGridLayout;
    m_colours = std::make_unique<FillColourRows>(this, colours, 0, kFaceLabel, "文字色(&F)", kPatternColourLabel);
    layout->addLayout(colours);
    m_picker = new GradientPicker(m_model, this);
    layout->addWidget(m_picker);
    layout->addStretch(1);

    connect(m_kinds, &QButtonGroup::idClicked, this, &CArtDecoPage::OnKind);
    connect(m_colours->patternBox, &QComboBox::activated, this, [this](int index) {
        m_style.hatchKind = uint16_t(index);
        Changed();
    });
    connect(m_colours->colourButton, &QPushButton::clicked, this, [this] { OnColour(m_colours->colourButton); });
    connect(m_colours->backgroundButton, &QPushButton::clicked, this,
            [this] { OnColour(m_colours->backgroundButton); });
    connect(m_picker, &GradientPicker::changed, this, &CArtDecoPage::Changed);
    // On first creation a text with no fill starts on solid.
    Load(true);
}

CArtDecoPage::~CArtDecoPage() = default;

void CArtDecoPage::Load(bool firstCreation)
{
    m_style = m_sheet.Attr().style;
    // Later loads keep a no-fill kind as it is, although that radio button is hidden.
    m_kind = m_style.fillKind;
    if (firstCreation && m_kind == fillNone)
        m_kind = fillSolid;
    m_colours->colourButton->m_colour = m_style.faceColor;
    m_colours->backgroundButton->m_colour = m_style.patternColor;
    {
        const QSignalBlocker block(m_colours->patternBox);
        // The pattern box shows the hatch only for a hatch fill and is blank otherwise; signals
        // are blocked during the change.
        m_colours->patternBox->setCurrentIndex(m_kind == fillHatch ? m_style.hatchKind : -1);
    }
    // The gradient model is filled from the style's packed gradient bytes before the picker
    // redraws from it.
    m_model.LoadGradient(GradientOf(m_style));
    m_picker->Reload();
    SetRadio(m_kinds, m_kind);
    ShowByKind();
    m_colours->colourButton->update();
    m_colours->backgroundButton->update();
}

void CArtDecoPage::ShowByKind()
{
    const bool gradient = m_kind == fillGradient;
    // Solid shows only the face colour. Hatch shows the face and pattern colours with a different
    // label. Gradient and no fill show neither row, and the picker is visible only for a gradient.
    if (m_kind == fillSolid)
        m_colours->Show(true, false, "文字色(&F)");
    else if (m_kind == fillHatch)
        m_colours->Show(true, true, "面色(&F)");
    else
        m_colours->Show(false, false, "文字色(&F)");
    m_picker->setVisible(gradient);
}

void CArtDecoPage::OnKind(int32_t kind)
{
    m_kind = kind;
    ShowByKind();
    // The picker is redrawn from the model whenever it is shown again.
    if (kind == fillGradient)
        m_picker->Reload();
    Changed();
}

void CArtDecoPage::OnColour(CColorButton* button)
{
    if (button->ChooseFromPalette())
        Changed();
}

void CArtDecoPage::Changed()
{
    m_sheet.OnPageChanged(0, 0);
}

void CArtDecoPage::Collect(ARTTEXT_STYLE& style) const
{
    // Only the fields of the current kind are written; the others keep whatever the target style
    // held.
    style.fillKind = uint16_t(m_kind);
    switch (m_kind) {
    case fillSolid: style.faceColor = m_colours->colourButton->m_colour; break;
    case fillHatch:
        style.hatchKind = m_style.hatchKind;
        style.faceColor = m_colours->colourButton->m_colour;
        style.patternColor = m_colours->backgroundButton->m_colour;
        break;
    case fillGradient: {
        // The stops past the count and the tile side stay as they were.
        GRADIENT_PARAM value = GradientOf(style);
        const GRADIENT_PARAM& edited = m_model.gradient;
        value.kind = edited.kind;
        value.angle = edited.angle;
        value.center = edited.center;
        value.stopCount = edited.stopCount;
        for (int32_t i = 0; i < edited.stopCount && i < kMaxGradientStops; ++i) {
            value.stopPositions[i] = edited.stopPositions[i];
            value.stopColors[i] = edited.stopColors[i];
        }
        value.detailWord1 = edited.detailWord1;
        value.detailWord2 = edited.detailWord2;
        value.detailHalfWord = edited.detailHalfWord;
        PackGradient(reinterpret_cast<uint8_t*>(&style.gradient), value);
        break;
    }
    default: break;
    }
}

// --- Outline page -----------------------------------------------------------------------

CArtOtlPage::CArtOtlPage(CArtSheet& sheet)
    : m_sheet(sheet), m_on(control_id::Set(new QRadioButton(Utf8("縁取りを付ける"), this), kOn)),
      m_off(control_id::Set(new QRadioButton(Utf8("縁取りを付けない"), this), kOff)),
      m_list(control_id::Set(new QComboBox(this), kWidthList)), m_edit(control_id::Set(new QLineEdit(this), kWidthEdit)),
      m_spin(control_id::Set(new QSpinBox(this), kWidthSpin)),
      m_colourButton(control_id::Set(new CColorButton(this), kColour))
{
    auto* layout = new QVBoxLayout(this);
    auto* onBox = new QGroupBox(Utf8("縁取り(&O)"), this);
    auto* onRow = new QHBoxLayout(onBox);
    onRow->addWidget(m_on);
    onRow->addWidget(m_off);
    layout->addWidget(onBox);
    auto* widthBox = new QGroupBox(Utf8("太さ・色"), this);
    auto* grid = new QGridLayout(widthBox);
    grid->addWidget(LabelFor("太さ(&W)", m_list, widthBox), 0, 0);
    grid->addWidget(m_list, 0, 1);
    grid->addWidget(m_edit, 0, 2);
    grid->addWidget(m_spin, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("pt"), widthBox), 0, 4);
    grid->addWidget(LabelFor("色(&C)", m_colourButton, widthBox), 1, 0);
    grid->addWidget(m_colourButton, 1, 1);
    layout->addWidget(widthBox);
    layout->addStretch(1);
    // The seven entries line up with OutlineListIndex: entries 0-5 for the widths and entry 6 for
    // free entry.
    for (const char* entry : {"極細", "1ポイント", "2ポイント", "3ポイント", "4ポイント", "5ポイント", "任意指定"})
        m_list->addItem(Utf8(entry));
    // The spin box and the free edit share the 0-20 range that ClampOutlineWidth applies.
    m_spin->setRange(0, art_rules::kMaxOutlineWidth);
    m_spin->setFixedWidth(18); // the arrows of the edit beside it
    m_edit->setMaximumWidth(40);
    m_colourButton->setFixedSize(48, 22);
    m_edit->installEventFilter(this);

    connect(m_on, &QRadioButton::clicked, this, [this] {
        m_outline = 1;
        EnableControls();
        m_sheet.OnPageChanged(0, 0);
    });
    connect(m_off, &QRadioButton::clicked, this, [this] {
        m_outline = 0;
        EnableControls();
        m_sheet.OnPageChanged(0, 0);
    });
    connect(m_list, &QComboBox::activated, this, &CArtOtlPage::OnWidthEntry);
    gesture_watch::WatchAll(m_edit, m_spin);
    connect(m_edit, &QLineEdit::textChanged, this, &CArtOtlPage::OnWidthEdited);
    // Spin box changes reach the width only through the edit's textChanged, which goes to
    // OnWidthEdited.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_loading)
            m_edit->setText(QString::number(value));
    });
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        if (!m_colourButton->ChooseFromPalette())
            return;
        // The page keeps its own copy of the colour for Collect.
        m_colour = m_colourButton->m_colour;
        m_sheet.OnPageChanged(0, 0);
    });
    Load();
}

void CArtOtlPage::Load()
{
    const ARTTEXT_STYLE& style = m_sheet.Attr().style;
    m_outline = style.outline;
    m_width = style.outlineWidth;
    m_colour = style.outlineColor;
    Fill();
}

void CArtOtlPage::Fill()
{
    // m_loading covers the edit and spin updates from ShowWidth, so filling the page does not
    // change the width.
    m_loading = true;
    (m_outline == 1 ? m_on : m_off)->setChecked(true);
    m_list->setCurrentIndex(art_rules::OutlineListIndex(m_outline, m_width));
    ShowWidth();
    m_colourButton->m_colour = m_colour;
    m_colourButton->update();
    EnableControls();
    m_loading = false;
}

void CArtOtlPage::EnableControls()
{
    const bool on = m_outline == 1;
    // The edit and spin box are enabled only with the outline on and the free entry chosen.
    const bool free = on && m_list->currentIndex() >= art_rules::kFreeWidthEntry;
    m_list->setEnabled(on);
    m_colourButton->setEnabled(on);
    m_edit->setEnabled(free);
    m_spin->setEnabled(free);
}

void CArtOtlPage::OnWidthEntry(int32_t index)
{
    // Choosing entry 3 sets width 3 and shows "3". The free entry keeps the current width and only
    // unlocks the edit.
    if (index < 0 || index == m_width)
        return;
    if (index != art_rules::kFreeWidthEntry)
        m_width = uint16_t(index);
    // The edit is updated under m_loading so OnWidthEdited does not notify the sheet a second
    // time.
    m_loading = true;
    ShowWidth();
    m_loading = false;
    EnableControls();
    m_sheet.OnPageChanged(0, 0);
}

// The width beside the list, in the edit and its arrows, whichever entry
// was chosen.
void CArtOtlPage::ShowWidth()
{
    m_edit->setText(QString::number(m_width));
    m_spin->setValue(m_width);
}

void CArtOtlPage::OnWidthEdited(const QString& text)
{
    if (m_loading || text.isEmpty())
        return;
    bool ok = false;
    const int32_t typed = text.toInt(&ok);
    if (!ok)
        return;
    // "25" is clamped to 20 and written back under m_loading. Text that is not a whole number,
    // such as "2.5", is ignored.
    const int32_t width = art_rules::ClampOutlineWidth(typed);
    if (width != typed) {
        m_loading = true;
        m_edit->setText(QString::number(width));
        m_loading = false;
    }
    {
        // Blocking the spin box keeps its valueChanged from writing the edit again.
        const QSignalBlocker block(m_spin);
        m_spin->setValue(width);
    }
    if (width == m_width)
        return;
    m_width = uint16_t(width);
    m_sheet.OnPageChanged(0, 0);
}

void CArtOtlPage::Collect(ARTTEXT_STYLE& style) const
{
    style.outline = m_outline;
    // With the outline off, the target keeps its old width and colour.
    if (m_outline == 1) {
        style.outlineWidth = m_width;
        style.outlineColor = m_colour;
    }
}

bool CArtOtlPage::IsEditFocused() const { return m_edit->hasFocus(); }

// --- 3-D page ---------------------------------------------------------------------------

CArt3DPage::CArt3DPage(CArtSheet& sheet)
    : m_sheet(sheet), m_attr(sheet.Attr()), m_on(control_id::Set(new QRadioButton(Utf8("3D表示にする"), this), kOn)),
      m_off(control_id::Set(new QRadioButton(Utf8("3D表示にしない"), this), kOff)),
      m_side(control_id::Set(new CColorButton(this), kSideColour)), m_preview(new CArt3DPreview(*this)),
      m_reset(control_id::Set(new QPushButton(Utf8("リセット(&R)"), this), kReset))
{
    control_id::Set(m_preview, kPreview);
    auto* layout = new QVBoxLayout(this);
    auto* onBox = new QGroupBox(Utf8("3D表示(&T)"), this);
    auto* onRow = new QHBoxLayout(onBox);
    onRow->addWidget(m_on);
    onRow->addWidget(m_off);
    layout->addWidget(onBox);
    auto* settings = new QGroupBox(Utf8("設定"), this);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(control_id::Set(LabelFor("側面色(&S)", m_side, settings), kSideLabel), 0, 0);
    grid->addWidget(m_side, 0, 1);
    grid->addWidget(m_reset, 0, 2, 1, 2);
    // Each row stores the byte offset of its double in ARTTEXT_ATTR, so one Axis type serves X, Y
    // and depth through ValueOf and SetValueOf.
    struct Row {
        const char* label;
        int32_t slider, edit, spin;
        std::size_t field;
        double low, high;
        const char* unit;
    };
    const Row rows[3] = {
        {"Ｘ軸(&X)", kXSlider, kXEdit, kXSpin, offsetof(ARTTEXT_ATTR, angleX), -art_rules::kMaxAngle, art_rules::kMaxAngle, "度"},
        {"Ｙ軸(&Y)", kYSlider, kYEdit, kYSpin, offsetof(ARTTEXT_ATTR, angleY), -art_rules::kMaxAngle, art_rules::kMaxAngle, "度"},
        {"奥行き(&D)", kDepthSlider, kDepthEdit, kDepthSpin, offsetof(ARTTEXT_ATTR, depth), art_rules::kMinDepth,
         art_rules::kMaxDepth, "mm"}};
    for (int32_t r = 0; r < 3; ++r) {
        const Row& row = rows[r];
        Axis& axis = m_axes[std::size_t(r)];
        axis = {control_id::Set(new QSlider(Qt::Horizontal, settings), row.slider),
                control_id::Set(new QLineEdit(settings), row.edit), control_id::Set(new QSpinBox(settings), row.spin),
                row.field, row.low, row.high};
        auto* label = LabelFor(row.label, axis.edit, settings);
        auto* unit = new QLabel(Utf8(row.unit), settings);
        if (r == 2) {
            control_id::Set(label, kDepthLabel);
            control_id::Set(unit, kMmLabel);
        }
        // The slider and spin box use whole numbers: -70 to 70 degrees, or 10 to 200 for depth.
        axis.slider->setRange(int(row.low), int(row.high));
        axis.spin->setRange(int(row.low), int(row.high));
        axis.spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        axis.spin->setFixedWidth(18);
        axis.edit->setFixedWidth(44);
        axis.edit->installEventFilter(this);
        grid->addWidget(label, r + 1, 0);
        grid->addWidget(axis.slider, r + 1, 1);
        grid->addWidget(axis.edit, r + 1, 2);
        grid->addWidget(axis.spin, r + 1, 3);
        grid->addWidget(unit, r + 1, 4);
        // The lambdas hold a pointer into m_axes, a member array whose elements stay where they
        // are for the page's life.
        Axis* a = &axis;
        gesture_watch::WatchAll(axis.slider, axis.spin, axis.edit);
        // Slider and spin box both go through OnSlider, which sets all three controls.
        connect(axis.slider, &QSlider::valueChanged, this, [this, a](int position) { OnSlider(*a, position); });
        connect(axis.spin, &QSpinBox::valueChanged, this, [this, a](int position) { OnSlider(*a, position); });
        connect(axis.edit, &QLineEdit::textEdited, this, [this, a](const QString& text) { OnEdited(*a, text); });
    }
    layout->addWidget(settings);
    layout->addWidget(m_preview, 1);

    connect(m_on, &QRadioButton::clicked, this, [this] {
        m_attr.threeD = 1;
        EnableControls();
        Changed();
    });
    connect(m_off, &QRadioButton::clicked, this, [this] {
        m_attr.threeD = 0;
        EnableControls();
        Changed();
    });
    connect(m_side, &QPushButton::clicked, this, [this] {
        if (!m_side->ChooseFromPalette())
            return;
        m_attr.sideColor = m_side->m_colour;
        Changed();
    });
    connect(static_cast<QPushButton*>(m_reset), &QPushButton::clicked, this, &CArt3DPage::Reset);
    Load();
}

void CArt3DPage::Load()
{
    m_attr = m_sheet.Attr();
    (m_attr.threeD ? m_on : m_off)->setChecked(true);
    m_side->m_colour = m_attr.sideColor;
    m_side->update();
    ShowValues();
    EnableControls();
}

double CArt3DPage::ValueOf(const Axis& axis) const
{
    double value;
    // memcpy reads the double at its offset without needing the field to be aligned.
    std::memcpy(&value, reinterpret_cast<const char*>(&m_attr) + axis.field, sizeof value);
    return value;
}

void CArt3DPage::SetValueOf(const Axis& axis, double value)
{
    std::memcpy(reinterpret_cast<char*>(&m_attr) + axis.field, &value, sizeof value);
}

void CArt3DPage::ShowValues()
{
    m_loading = true;
    for (Axis& axis : m_axes) {
        const double value = ValueOf(axis);
        // The edit shows one decimal while the slider and spin box truncate: 12.7 shows "12.7" and
        // positions 12.
        axis.edit->setText(Format("%.1f", value));
        axis.slider->setValue(int(value));
        axis.spin->setValue(int(value));
    }
    m_loading = false;
    m_preview->update();
}

void CArt3DPage::EnableControls()
{
    const bool on = m_attr.threeD != 0;
    for (Axis& axis : m_axes)
        for (QWidget* control : std::initializer_list<QWidget*>{axis.slider, axis.edit, axis.spin})
            control->setEnabled(on);
    // The depth and unit labels and the side label are found by control id, as they are not kept
    // as members.
    for (int32_t id : {int32_t(kMmLabel), int32_t(kDepthLabel), int32_t(kSideLabel)})
        if (QWidget* control = control_id::Find<QWidget>(this, id))
            control->setEnabled(on);
    m_side->setEnabled(on);
    m_reset->setEnabled(on);
    m_preview->setEnabled(on);
    m_preview->update();
}

void CArt3DPage::Changed()
{
    m_preview->update();
    // The preview is repainted on every change; the sheet is told only when no drag is in
    // progress.
    if (!m_applySuppressed)
        m_sheet.OnPageChanged(0, 0);
}

void CArt3DPage::OnSlider(Axis& axis, int32_t position)
{
    // m_loading is checked first because the setValue calls below raise valueChanged again.
    if (m_loading || double(position) == ValueOf(axis))
        return;
    SetValueOf(axis, position);
    m_loading = true;
    axis.edit->setText(Format("%.1f", double(position)));
    axis.slider->setValue(position);
    axis.spin->setValue(position);
    m_loading = false;
    Changed();
}

void CArt3DPage::OnEdited(Axis& axis, const QString& text)
{
    const std::optional<double> typed = art_rules::NumberFromText(text.toStdString());
    if (m_loading || !typed)
        return;
    // For X, "85" is clamped to 70 and the edit is rewritten as "70". A value below the range is
    // clamped the same way.
    const double value = std::clamp(*typed, axis.low, axis.high);
    if (value != *typed)
        axis.edit->setText(QString::number(int(value)));
    if (value == ValueOf(axis))
        return;
    SetValueOf(axis, value);
    m_loading = true;
    axis.slider->setValue(int(value));
    axis.spin->setValue(int(value));
    m_loading = false;
    Changed();
}

void CArt3DPage::Reset()
{
    m_attr.angleX = 0.0;
    m_attr.angleY = 0.0;
    // The depth of 50 lies within the 10-200 range.
    m_attr.depth = 50.0;
    ShowValues();
    Changed();
}

void CArt3DPage::Collect(ARTTEXT_ATTR& attr) const
{
    // Only the 3-D fields are written into the target block.
    attr.threeD = m_attr.threeD;
    attr.sideColor = m_attr.sideColor;
    attr.depth = m_attr.depth;
    attr.angleX = m_attr.angleX;
    attr.angleY = m_attr.angleY;
}

bool CArt3DPage::IsEditFocused() const
{
    for (const Axis& axis : m_axes)
        if (axis.edit->hasFocus())
            return true;
    return false;
}

bool CArt3DPage::OnKillActive()
{
    // With 3-D off the values are not checked at all.
    if (!m_attr.threeD)
        return true;
    // Depth first, then X, then Y.
    for (const Axis* axis : {&m_axes[2], &m_axes[0], &m_axes[1]}) {
        // The edit text is checked rather than m_attr, since an unreadable edit leaves m_attr as
        // it was. The first bad edit gets the focus.
        const std::optional<double> value = art_rules::NumberFromText(axis->edit->text().toStdString());
        if (!value || *value < axis->low || *value > axis->high) {
            axis->edit->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void CArt3DPage::BeginDrag(const QPoint& point)
{
    if (!m_attr.threeD)
        return;
    m_dragging = true;
    m_last = point;
    // The sheet is not notified during the drag; Changed here repaints the preview in its dragging
    // state.
    m_applySuppressed = true;
    Changed();
}

void CArt3DPage::DragTo(const QPoint& point)
{
    if (!m_dragging)
        return;
    // The packed angles are turned as copies, never bound in place.
    double angleX = m_attr.angleX, angleY = m_attr.angleY;
    art_rules::DragAngles(m_last.x(), m_last.y(), point.x(), point.y(), m_preview->width(), m_preview->height(), angleX,
                          angleY);
    m_attr.angleX = angleX;
    m_attr.angleY = angleY;
    m_last = point;
    // m_loading keeps OnSlider from writing the truncated positions back, so the fractional angles
    // from the drag are kept.
    m_loading = true;
    for (Axis* axis : {&m_axes[0], &m_axes[1]}) {
        const double value = ValueOf(*axis);
        axis->edit->setText(Format("%.1f", value));
        axis->slider->setValue(int(value));
        axis->spin->setValue(int(value));
    }
    m_loading = false;
    m_preview->update();
}

void CArt3DPage::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Clearing the suppression before Changed sends one notice to the sheet for the whole drag.
    m_applySuppressed = false;
    Changed();
}
