/*
 * Edits the sheet's working seal parameters in place: each control's handler writes its value into
 * m_param and calls Changed, which repaints the preview and asks the sheet to copy the change into
 * a bound seal. ReloadControls goes the other way, filling the controls from m_param with signals
 * blocked and m_loading set so no handler writes back. The preview reads the same parameters,
 * natural size and bound flag by reference on each paint. Focus on the text box switches the
 * input-method state on and off.
 */
#include "app/panes/stamp/StampDialog.h"

#include "app/panes/stamp/StampPageLogic.h"
#include "app/panes/stamp/StampSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/core/Cp932.h"
#include "platform/core/EditLines.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ImeState.h"
#include "resources/StringTable.h"
#include "shapes/StampParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kFallbackFace = 42048; // "ＭＳ 明朝"
constexpr int kPreviewSide = 118;         // 79 dialog units

// A caption whose mnemonic moves the focus to the control it names.
QLabel* Label(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}
// Creates a captioned control and returns it with its control id set.
template <class T> T* Make(int32_t id, const char* text, QWidget* parent)
{
    return control_id::Set(new T(QString::fromUtf8(text), parent), id);
}
} // namespace

CStampDialog::CStampDialog(CStampSheet& sheet, STAMP_PARAM& param, DPoint& natural)
    : m_sheet(sheet), m_param(param), m_natural(natural),
      m_text(control_id::Set(new QPlainTextEdit(this), kText)),
      m_face(control_id::Set(new CFontComboBox(this), kFace)),
      m_size(control_id::Set(new QComboBox(this), kSize)),
      m_colour(control_id::Set(new CColorButton(this), kColour)),
      m_vertical(Make<QRadioButton>(kVertical, "縦書き", this)),
      m_horizontal(Make<QRadioButton>(kHorizontal, "横書き", this)),
      m_round(Make<QRadioButton>(kRound, "円印", this)), m_square(Make<QRadioButton>(kSquare, "角印", this)),
      m_italic(Make<QCheckBox>(kItalic, "斜体(&I)", this)), m_bold(Make<QCheckBox>(kBold, "太字(&B)", this)),
      m_thick(Make<QCheckBox>(kThick, "太枠にする(&T)", this)),
      m_invert(Make<QCheckBox>(kInvert, "色を反転する(&I)", this)),
      m_transparent(Make<QCheckBox>(kTransparent, "背景を透明にする(&B)", this))
{
    setWindowTitle(QStringLiteral("印鑑の設定"));
    // The preview keeps references to m_param, m_natural and m_bound, so SetBound and reloads show
    // on its next paint without being passed to it.
    m_preview = control_id::Set(new CStampPreview(m_param, m_natural, m_bound, this), kPreview);
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_text->setFixedHeight(48);
    m_text->installEventFilter(this);
    m_size->setEditable(true);
    m_size->installEventFilter(this);
    m_face->EnumerateFonts();
    m_face->FillFonts(1);
    // The box is editable, so sizes outside this list can be typed and reach OnSizeText through
    // editTextChanged.
    for (int32_t size : CFontFaceList::StandardSizes())
        m_size->addItem(QString::number(size));
    m_colour->setText(QStringLiteral("色付ボタン"));
    m_colour->setFixedSize(60, 22);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(Label("氏名／会社名(&N)", m_text, this), 0, 0, 1, 2);
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->addWidget(Label("フォント(&F)", m_face, this), 2, 0);
    layout->addWidget(m_face, 2, 1);
    layout->addWidget(Label("サイズ(&S)", m_size, this), 3, 0);
    auto* sizeRow = new QHBoxLayout;
    // The colour's caption stands by its button, clear of the size box.
    sizeRow->addWidget(m_size, 1);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(Label("色(&C)", m_colour, this));
    sizeRow->addWidget(m_colour);
    layout->addLayout(sizeRow, 3, 1);
    auto group = [this](const char* title, QWidget* a, QWidget* b) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(6, 2, 6, 2);
        column->addWidget(a);
        column->addWidget(b);
        return box;
    };
    auto* groups = new QHBoxLayout;
    groups->addWidget(group("方向(&D)", m_vertical, m_horizontal));
    groups->addWidget(group("ｽﾀｲﾙ", m_italic, m_bold));
    groups->addWidget(group("形状(&R)", m_round, m_square));
    layout->addLayout(groups, 4, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_thick);
    checks->addWidget(m_invert);
    checks->addWidget(m_transparent);
    checks->addStretch(1);
    bottom->addLayout(checks);
    bottom->addWidget(m_preview);
    layout->addLayout(bottom, 5, 0, 1, 2);
    layout->setRowStretch(6, 1);

    // Loaded before any handler is connected, so filling the controls here writes nothing back.
    ReloadControls();

    gesture_watch::Watch(m_text);
    connect(m_text, &QPlainTextEdit::textChanged, this, &CStampDialog::OnTextChanged);
    connect(m_face, &QComboBox::currentIndexChanged, this, &CStampDialog::OnFaceChanged);
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            OnSizeText(m_size->itemText(index));
    });
    connect(m_size, &QComboBox::editTextChanged, this, &CStampDialog::OnSizeText);
    connect(m_colour, &QPushButton::clicked, this, &CStampDialog::OnColour);
    // Each store returns true only when the value really changes, so clicking the already checked
    // button reports nothing to the sheet.
    auto radio = [this](QRadioButton* button, auto store) {
        connect(button, &QRadioButton::clicked, this, [this, store] {
            if (!isVisible() || m_loading)
                return;
            if (store())
                Changed();
        });
    };
    radio(m_vertical, [this] { return m_param.Horizontal() != 0 ? (m_param.SetHorizontal(0), true) : false; });
    radio(m_horizontal, [this] { return m_param.Horizontal() != 1 ? (m_param.SetHorizontal(1), true) : false; });
    radio(m_round, [this] { return m_param.Shape() != 0 ? (m_param.SetShape(0), true) : false; });
    radio(m_square, [this] { return m_param.Shape() != 1 ? (m_param.SetShape(1), true) : false; });
    // Sets or clears one style bit by the box's state: with style 0, checking bold gives kBold.
    // Transparency passes false, so the preview is not repainted for it.
    auto styleBit = [this](QCheckBox* box, uint16_t bit, bool preview) {
        connect(box, &QCheckBox::clicked, this, [this, box, bit, preview] {
            if (!isVisible() || m_loading)
                return;
            const uint16_t style = box->isChecked() ? m_param.Style() | bit : m_param.Style() & ~bit;
            m_param.SetStyle(uint16_t(style));
            Changed(preview);
        });
    };
    styleBit(m_italic, STAMP_PARAM::kItalic, true);
    styleBit(m_bold, STAMP_PARAM::kBold, true);
    styleBit(m_transparent, STAMP_PARAM::kTransparentBack, false);
    connect(m_thick, &QCheckBox::clicked, this, [this] {
        if (!isVisible() || m_loading)
            return;
        m_param.SetThickFrame(m_thick->isChecked() ? 1 : 0);
        Changed();
    });
    connect(m_invert, &QCheckBox::clicked, this, [this] {
        if (!isVisible() || m_loading)
            return;
        m_param.SetInverted(m_invert->isChecked() ? 1 : 0);
        // The rule runs before Changed so an inverted seal reaches the sheet with its transparent
        // bit already cleared and the box unchecked and disabled.
        UpdateTransparency();
        Changed();
    });
}

CStampDialog::~CStampDialog() = default;

void CStampDialog::Changed(bool preview)
{
    if (preview)
        m_preview->update();
    // OnPageChanged does nothing while no seal is bound, so edits then only change the working
    // copy.
    m_sheet.OnPageChanged(0, 0);
}

int32_t CStampDialog::ApplyTextAndFace()
{
    // Empty text sets the length to 0 instead of storing an empty string; the face falls back to
    // the string-table face when the box names none, and the answer is always 1.
    const std::string text = stamp_page::LimitText(cp932::LinesFromQString(m_text->toPlainText()));
    if (!text.empty())
        m_param.SetText(text);
    else
        m_param.SetTextLen(0);
    const std::optional<std::string> face = m_face->GetFaceName(m_face->currentIndex());
    m_param.SetFace(face && !face->empty() ? *face : string_table::Load(kFallbackFace));
    return 1;
}

void CStampDialog::ReloadControls()
{
    // m_loading makes the click and text handlers return at once while the controls are set; the
    // text box's own signal is blocked as well.
    m_loading = true;
    const QSignalBlocker blockText(m_text);
    m_text->setPlainText(cp932::LinesToQString(m_param.Text()));
    LoadControls();
    UpdateTransparency();
    m_loading = false;
    m_preview->update();
}

void CStampDialog::LoadControls()
{
    const QSignalBlocker blockFace(m_face), blockSize(m_size);
    m_face->setCurrentIndex(m_face->ShowFace(m_param.Face()));
    const QString size = QString::fromStdString(stamp_page::SizeText(m_param.Size()));
    // A size shown in the list is selected; any other, such as 125 shown as "12.5" when not
    // listed, leaves no selection and is put in the edit text.
    const int listed = m_size->findText(size, Qt::MatchExactly);
    m_size->setCurrentIndex(listed);
    if (listed < 0)
        m_size->setEditText(size);
    // Without a bound seal the size box is emptied and disabled, and the natural size goes back to
    // 165 by 165.
    if (!m_bound)
        m_size->setEditText(QString());
    m_size->setEnabled(m_bound);
    const uint16_t style = m_param.Style();
    m_bold->setChecked(style & STAMP_PARAM::kBold);
    m_italic->setChecked(style & STAMP_PARAM::kItalic);
    (m_param.Horizontal() ? m_horizontal : m_vertical)->setChecked(true);
    (m_param.Shape() ? m_square : m_round)->setChecked(true);
    m_colour->m_colour = m_param.Color();
    m_colour->update();
    m_thick->setChecked(m_param.ThickFrame() != 0);
    m_invert->setChecked(m_param.Inverted() != 0);
    m_transparent->setChecked(style & STAMP_PARAM::kTransparentBack);
    if (!m_bound)
        m_natural = {165, 165};
}

void CStampDialog::UpdateTransparency()
{
    // When the seal is inverted the rule has already cleared the transparent bit; the box is
    // unchecked and disabled to match.
    const bool enabled = stamp_page::ApplyTransparencyRule(m_param);
    if (!enabled)
        m_transparent->setChecked(false);
    m_transparent->setEnabled(enabled);
}

void CStampDialog::OnTextChanged()
{
    if (!isVisible() || m_loading)
        return;
    const std::string typed = cp932::LinesFromQString(m_text->toPlainText());
    const std::string text = stamp_page::LimitText(typed);
    // Rewriting the box with its signal blocked keeps this handler from running again; the cursor
    // is put back at the end.
    if (text != typed) {
        // Past the limit: the box keeps what fits.
        const QSignalBlocker block(m_text);
        m_text->setPlainText(cp932::LinesToQString(text));
        m_text->moveCursor(QTextCursor::End);
    }
    if (text == m_param.Text())
        return;
    m_param.SetText(text);
    Changed();
}

void CStampDialog::OnFaceChanged()
{
    if (!isVisible() || m_loading)
        return;
    const std::optional<std::string> face = m_face->GetFaceName(m_face->currentIndex());
    // An empty or missing face name is ignored and the previous face stays.
    if (!face || face->empty())
        return;
    m_param.SetFace(*face);
    Changed();
}

void CStampDialog::OnSizeText(const QString& text)
{
    if (!isVisible() || m_loading)
        return;
    const std::optional<uint16_t> size = stamp_page::ParseSize(text.toStdString());
    // Both the list and typing call here, so a size that parses to the stored value, or does not
    // parse, changes nothing; "12.5" stores 125.
    if (!size || *size == m_param.Size())
        return;
    m_param.SetSize(*size);
    Changed();
}

void CStampDialog::OnColour()
{
    if (!isVisible())
        return;
    const COLORREF before = m_param.Color();
    m_colour->m_colour = before;
    // The button is seeded with the stored colour so the palette starts there; a cancelled palette
    // or the same colour changes nothing.
    if (!m_colour->ChooseFromPalette() || m_colour->m_colour == before)
        return;
    m_param.SetColor(m_colour->m_colour);
    Changed();
}

// An editable combo box's focus sits in its line edit, so that is checked as well.
bool CStampDialog::IsEditFocused() const { return m_text->hasFocus() || m_size->hasFocus() || (m_size->lineEdit() && m_size->lineEdit()->hasFocus()); }

bool CStampDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusIn) {
        m_ime.reset();
        // Each focus-in drops the previous input-method state; a new one set to kHiragana is made
        // only when the user profile's Config/Ime value, 1 when absent, is nonzero, and focus-out
        // restores it.
        if (Profile::User().GetInt("Config", "Ime", 1) != 0) {
            m_ime = std::make_unique<CImeState>(m_text, 1, 0);
            m_ime->SetMode(CImeState::kHiragana, 1);
        }
    } else if (watched == m_text && event->type() == QEvent::FocusOut && m_ime) {
        m_ime->Restore();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Preview -------------------------------------------------------------------

CStampPreview::CStampPreview(const STAMP_PARAM& param, const DPoint& natural, const bool& bound, QWidget* parent)
    : QWidget(parent), m_param(param), m_natural(natural), m_bound(bound)
{
}

QImage CStampPreview::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(0);
    GdiDC dc(image);
    // Inside a one-pixel black border the area is white, then shrunk by 5 and trimmed to a centred
    // square: a 118 by 118 preview gives left and top 6 and side 106.
    RECT r{1, 1, width() - 1, height() - 1};
    dc.FillSolidRect(r, 0xFFFFFF);
    r = {r.left + 5, r.top + 5, r.right - 5, r.bottom - 5};
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w > h) {
        r.left += MulDiv(w - h, 1, 2);
        r.right -= MulDiv(w - h, 1, 2);
    } else if (h > w) {
        r.top += MulDiv(h - w, 1, 2);
        r.bottom -= MulDiv(h - w, 1, 2);
    }
    const int32_t side = std::min(r.right - r.left, r.bottom - r.top);
    // With no text there is nothing to draw but the blank square.
    if (m_param.TextLen() == 0)
        return image;
    const auto fitted = stamp_page::PreviewSize(m_natural.x, m_natural.y, side);
    if (!fitted)
        return image; // a seal without a natural size has nothing to show
    CVxStampParts seal;
    seal.SetBlock(m_param);
    if (m_bound) {
        // A bound seal's font size is scaled from its natural height to the fitted height: size
        // 140, natural height 165 and fitted height 106 give 89.9, rounded to 90, kept within 1 to
        // 65535.
        const double size = RoundHalfAway(m_param.Size() * fitted->second / m_natural.y);
        seal.Block().SetSize(uint16_t(std::clamp(size, 1.0, 65535.0)));
    }
    const DPoint box{double(RoundHalfAway(fitted->first)), double(RoundHalfAway(fitted->second))};
    seal.Relayout(&box, !m_bound);
    // The seal is centred in the square: natural 330 by 165 in side 106 fits to 106 by 53 and
    // moves down by 26.5.
    seal.Offset(r.left + (side - box.x) / 2, r.top + (side - box.y) / 2);
    seal.Draw(dc, nullptr);
    return image;
}

void CStampPreview::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }
