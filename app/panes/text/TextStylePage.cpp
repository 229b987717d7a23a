/*
 * A Qt page that edits the size mode, character size, underline and the Japanese and Latin fonts
 * in the sheet's working copy. The constructor builds the widgets with control ids and connects
 * each signal to a handler. Each handler writes straight into m_sheet.Copy().style and ends with
 * m_sheet.OnPageChanged. Reload refreshes the widgets from the copy and then sets their enabled
 * state. Store writes back only the size mode and the size kept in m_sizeText between edits.
 * QSignalBlocker scopes stop updates made in code to the list, edit and face boxes from
 * re-entering the handlers.
 */
#include "app/panes/text/TextStylePage.h"

#include "app/panes/common/RadioGroup.h"
#include "app/panes/text/TextSheet.h"
#include "app/panes/text/TextStyleLogic.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/dc/FontFaceList.h"
#include "platform/ui/ControlId.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kSameAsJapanese = 42110; // "(日本語用と同じフォント)"
constexpr int kDroppedWidth = 240;

CFontComboBox* MakeFaceBox(int32_t id, int32_t filter, QWidget* parent)
{
    auto* box = control_id::Set(new CFontComboBox(parent), id);
    box->view()->setMinimumWidth(kDroppedWidth);
    box->EnumerateFonts();
    // Only the Latin box (filter 2) gets the "same as Japanese" entry; the page treats index 0 of
    // that box as following the Japanese font.
    box->FillFonts(filter, filter == 2 ? string_table::Load(kSameAsJapanese) : std::string());
    return box;
}

QCheckBox* MakeCheck(const char* text, int32_t id, QWidget* parent)
{
    return control_id::Set(new QCheckBox(QString::fromUtf8(text), parent), id);
}
} // namespace

CTextStylePage::CTextStylePage(CTextSheet& sheet)
    : m_sheet(sheet), m_sizeEdit(control_id::Set(new QLineEdit(this), kSizeEdit)),
      m_sizeList(control_id::Set(new QListWidget(this), kSizeList)),
      m_underline(MakeCheck("下線(&U)", kUnderline, this)), m_japaneseFace(MakeFaceBox(kJapaneseFace, 1, this)),
      m_japaneseBold(MakeCheck("太字(&T)", kJapaneseBold, this)),
      m_japaneseItalic(MakeCheck("斜体(&N)", kJapaneseItalic, this)), m_latinFace(MakeFaceBox(kLatinFace, 2, this)),
      m_latinBold(MakeCheck("太字(&B)", kLatinBold, this)), m_latinItalic(MakeCheck("斜体(&I)", kLatinItalic, this))
{
    auto* layout = new QGridLayout(this);
    auto* sizeBox = new QGroupBox(QString::fromUtf8("文字サイズ(&S)"), this);
    auto* sizeLayout = new QGridLayout(sizeBox);
    auto* modes = new QVBoxLayout;
    m_sizeMode = MakeRadioGroup(sizeBox, modes, {{"自動", kAutoSize}, {"枠に合わせる", kFitSize}, {"指定", kGivenSize}});
    sizeLayout->addLayout(modes, 0, 0, 3, 2);
    sizeLayout->addWidget(m_sizeEdit, 3, 0);
    sizeLayout->addWidget(new QLabel(QStringLiteral("pt"), sizeBox), 3, 1);
    sizeLayout->addWidget(m_sizeList, 0, 2, 4, 1);
    m_sizeEdit->setMaximumWidth(56);
    m_sizeList->setMaximumWidth(56);
    m_sizeList->setMaximumHeight(96);
    // The list rows are added in StandardSizes order, so the index FindSizeInList returns is also
    // the row to select.
    for (int32_t size : CFontFaceList::StandardSizes())
        m_sizeList->addItem(QString::number(size));
    layout->addWidget(sizeBox, 0, 0);

    auto* styleBox = new QGroupBox(QString::fromUtf8("スタイル"), this);
    (new QGridLayout(styleBox))->addWidget(m_underline, 0, 0);
    layout->addWidget(styleBox, 0, 1, Qt::AlignTop);

    // The combo and check boxes were created as children of the page; this moves each into its
    // group box before it is placed in the grid.
    const auto fontGroup = [&](const char* title, CFontComboBox* box, QCheckBox* bold, QCheckBox* italic, int row) {
        auto* group = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(group);
        box->setParent(group);
        bold->setParent(group);
        italic->setParent(group);
        grid->addWidget(box, 0, 0, 1, 2);
        grid->addWidget(bold, 1, 0);
        grid->addWidget(italic, 1, 1);
        layout->addWidget(group, row, 0, 1, 2);
    };
    fontGroup("日本語用フォント(&J)", m_japaneseFace, m_japaneseBold, m_japaneseItalic, 1);
    fontGroup("英数字用フォント(&F)", m_latinFace, m_latinBold, m_latinItalic, 2);
    layout->setRowStretch(3, 1);

    connect(m_sizeMode, &QButtonGroup::idClicked, this, [this] { OnSizeModeClicked(); });
    gesture_watch::Watch(m_sizeEdit);
    connect(m_sizeEdit, &QLineEdit::textEdited, this, &CTextStylePage::OnSizeEdited);
    connect(m_sizeList, &QListWidget::currentRowChanged, this, [this] { OnSizeListChanged(); });
    // Each handler reads the box's control id back from the control_id::kProperty property, so one
    // OnStyleClicked switch serves all five boxes.
    for (QCheckBox* check : {m_underline, m_japaneseBold, m_japaneseItalic, m_latinBold, m_latinItalic})
        connect(check, &QCheckBox::clicked, this,
                [this, check](bool on) { OnStyleClicked(check->property(control_id::kProperty).toInt(), on); });
    connect(m_japaneseFace, &QComboBox::activated, this, &CTextStylePage::OnJapaneseFace);
    connect(m_latinFace, &QComboBox::activated, this, &CTextStylePage::OnLatinFace);
}

bool CTextStylePage::Bound() const { return m_sheet.BoundFrame() != nullptr; }

void CTextStylePage::Reload()
{
    LoadControls();
    EnableControls();
}

void CTextStylePage::Store()
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // checkedId() is -1 when no button is checked; the max keeps the stored mode at 0 or above.
    style.sizeMode = uint16_t(std::max(0, m_sizeMode->checkedId()));
    // A size typed outside 1 to 999 points is held back.
    if (text_style::TypedSize(m_sizeText))
        style.size = text_style::SizeFromText(m_sizeText);
}

void CTextStylePage::LoadControls()
{
    const FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // The list, edit and both face boxes are blocked so that setting them here does not run their
    // handlers and write into the copy. The radio buttons and check boxes need no blocker, because
    // setChecked emits neither clicked nor idClicked.
    const QSignalBlocker blockList(m_sizeList), blockEdit(m_sizeEdit), blockJapanese(m_japaneseFace),
        blockLatin(m_latinFace);
    // If no button has the stored mode's id, the button checked before stays checked.
    if (QAbstractButton* mode = m_sizeMode->button(style.sizeMode))
        mode->setChecked(true);
    m_sizeText = text_style::SizeText(style.size);
    m_sizeEdit->setText(QString::fromStdString(m_sizeText));
    m_sizeList->setCurrentRow(text_style::SizeListSelection(m_sizeText, style.sizeMode, Bound()));
    m_japaneseFace->setCurrentIndex(m_japaneseFace->ShowFace(style.fontJapanese.face));
    const bool latinFollows = text_style::LatinShownAsJapanese(style);
    const int32_t latin = m_latinFace->ShowFace(latinFollows ? std::string() : style.fontAlpha.face);
    // When both faces are equal, the box goes to index 0 (same as Japanese) whatever ShowFace
    // returned.
    m_latinFace->setCurrentIndex(latinFollows ? 0 : latin);
    // Underline is read from the Japanese style only; OnStyleClicked always sets it on both fonts
    // together.
    m_underline->setChecked(style.fontJapanese.style & text_style::kUnderline);
    m_japaneseBold->setChecked(style.fontJapanese.style & text_style::kBold);
    m_japaneseItalic->setChecked(style.fontJapanese.style & text_style::kItalic);
    m_latinBold->setChecked(style.fontAlpha.style & text_style::kBold);
    m_latinItalic->setChecked(style.fontAlpha.style & text_style::kItalic);
}

void CTextStylePage::EnableControls()
{
    const FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    const bool size = text_style::SizeControlsEnabled(Bound(), style.sizeMode);
    m_sizeEdit->setEnabled(size);
    m_sizeList->setEnabled(size);
    const bool latin = text_style::LatinStyleEnabled(style);
    m_latinBold->setEnabled(latin);
    m_latinItalic->setEnabled(latin);
}

void CTextStylePage::OnSizeModeClicked()
{
    // This runs only on a button click, so checkedId is taken without the clamp that Store
    // applies.
    m_sheet.Copy().style.sizeMode = uint16_t(m_sizeMode->checkedId());
    {
        const QSignalBlocker block(m_sizeList);
        m_sizeList->setCurrentRow(text_style::SizeListSelection(m_sizeText, m_sheet.Copy().style.sizeMode, Bound()));
    }
    EnableControls();
    m_sheet.OnPageChanged(0, 0);
}

void CTextStylePage::OnSizeEdited(const QString& text)
{
    // Empty or out-of-range text leaves m_sizeText and the list as they were, so Store later
    // writes the last accepted size.
    if (text.isEmpty())
        return;
    const std::string typed = text.toStdString();
    if (!text_style::TypedSize(typed))
        return;
    m_sizeText = typed;
    {
        const QSignalBlocker block(m_sizeList);
        m_sizeList->setCurrentRow(text_style::SizeListSelection(m_sizeText, m_sheet.Copy().style.sizeMode, Bound()));
    }
    m_sheet.OnPageChanged(0, 0);
}

void CTextStylePage::OnSizeListChanged()
{
    const QListWidgetItem* item = m_sizeList->currentItem();
    if (!item)
        return;
    // A list pick replaces the size text with the whole-number entry, for example "12", and shows
    // it in the edit.
    m_sizeText = item->text().toStdString();
    {
        const QSignalBlocker block(m_sizeEdit);
        m_sizeEdit->setText(item->text());
    }
    m_sheet.OnPageChanged(0, 0);
}

void CTextStylePage::OnStyleClicked(int32_t id, bool on)
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    switch (id) {
    case kUnderline:
        // Underline is set on both fonts, so Latin characters are underlined along with Japanese
        // ones.
        text_style::SetBit(style.fontJapanese.style, text_style::kUnderline, on);
        text_style::SetBit(style.fontAlpha.style, text_style::kUnderline, on);
        break;
    case kJapaneseBold:
    case kJapaneseItalic:
        text_style::SetBit(style.fontJapanese.style, id == kJapaneseBold ? text_style::kBold : text_style::kItalic, on);
        // A Latin font that follows the Japanese one copies the changed style. LoadControls then
        // shows the Latin bold and italic boxes with the copied state.
        text_style::SyncLatinFont(style);
        LoadControls();
        break;
    default:
        // Any id not matched above belongs to the Latin bold or Latin italic box.
        text_style::SetBit(style.fontAlpha.style, id == kLatinBold ? text_style::kBold : text_style::kItalic, on);
        break;
    }
    m_sheet.OnPageChanged(0, 0);
}

void CTextStylePage::OnJapaneseFace(int index)
{
    const std::optional<std::string> face = m_japaneseFace->GetFaceName(index);
    // An entry with no face name changes nothing and sends no page change.
    if (!face)
        return;
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    style.fontJapanese.face = FitFaceName(*face);
    text_style::SyncLatinFont(style);
    EnableControls();
    m_sheet.OnPageChanged(0, 0);
    m_sheet.SetFrameFont(0, style.fontJapanese.face);
}

void CTextStylePage::OnLatinFace(int index)
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // Index 0 is the "same as Japanese" entry. For any other index without a face name, the
    // current Latin face is passed on as its own face.
    const bool follows = index == 0;
    text_style::SetLatinFollows(style, follows, m_latinFace->GetFaceName(index).value_or(style.fontAlpha.face));
    if (follows)
        LoadControls();
    EnableControls();
    m_sheet.OnPageChanged(0, 0);
    m_sheet.SetFrameFont(follows ? 2 : 1, style.fontAlpha.face);
}
