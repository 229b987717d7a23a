/*
 * Builds the options dialog: a tab widget with display, other and bitmap-printing pages, plus a
 * picture page that is built and loaded but never shown. The sheet holds a copy of EnvSettings;
 * each page fills its controls from it in LoadControls and writes them back in StoreControls.
 * accept gathers every page into a fresh copy, which replaces the held one only when the undo
 * count is valid. Run reads the profile, shows the sheet modally and writes the profile back only
 * after OK.
 */
#include "app/options/EnvSheet.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// COLORREF holds red in the low byte and blue in bits 16 to 23, so the desktop default 0xFFFFE0
// becomes red 224, green 255, blue 255.
QColor ToQColor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// The inverse of ToQColor; alpha is dropped.
COLORREF ToColorRef(const QColor& c) { return COLORREF(c.red() | (c.green() << 8) | (c.blue() << 16)); }

QRadioButton* AddRadio(QWidget* parent, QButtonGroup* group, const char* text, int id, int index)
{
    // The control id goes on the widget, and index becomes the button's id in its group, which is
    // what checkedId and button() use.
    auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
    group->addButton(radio, index);
    return radio;
}

// A small picture of a guide-line style, for the pattern box.
QIcon LineStyleIcon(Qt::PenStyle style)
{
    QPixmap picture(48, 12);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1, style));
    // A 44-pixel line across the middle of a white 48 by 12 picture, in the given dash style.
    painter.drawLine(2, 6, 46, 6);
    return QIcon(picture);
}
} // namespace

class EnvColourButton : public QPushButton {
public:
    EnvColourButton(const QString& text, int id, QWidget* parent) : QPushButton(text, parent)
    {
        control_id::Set(this, id);
        connect(this, &QPushButton::clicked, this, [this] {
            // The colour dialog opens at the current colour; cancelling returns an invalid colour,
            // which leaves the button unchanged.
            const QColor picked = QColorDialog::getColor(ToQColor(m_colour), this);
            if (picked.isValid())
                SetColour(ToColorRef(picked));
        });
    }
    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour)
    {
        m_colour = colour;
        QPixmap swatch(24, 14);
        swatch.fill(ToQColor(colour));
        // The painter is a temporary, so painting ends with this statement, before the pixmap
        // becomes the icon; its default pen draws a 1-pixel black outline.
        QPainter(&swatch).drawRect(0, 0, 23, 13);
        setIcon(QIcon(swatch));
        setIconSize(swatch.size());
    }

private:
    // 0 until LoadControls gives the stored colour.
    COLORREF m_colour = 0;
};

// --- 表示 ------------------------------------------------------------------------

CEnvDispPage::CEnvDispPage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    auto* desk = new QGroupBox(QStringLiteral("作業領域の色"), this);
    auto* deskRow = new QHBoxLayout(desk);
    m_front = new EnvColourButton(QStringLiteral("表面(&F)"), kFrontColour, desk);
    m_back = new EnvColourButton(QStringLiteral("裏面(&B)"), kBackColour, desk);
    deskRow->addWidget(m_front);
    deskRow->addWidget(m_back);
    deskRow->addStretch();
    column->addWidget(desk);

    auto* grid = new QGroupBox(QStringLiteral("グリッド"), this);
    auto* gridLayout = new QGridLayout(grid);
    // Item indexes 0 to 2 are the stored gridType values.
    m_gridPattern = control_id::Set(new QComboBox(grid), kGridPattern);
    for (const char* item : {"メッシュ", "十字", "点"})
        m_gridPattern->addItem(QString::fromUtf8(item));
    auto* gridLabel = new QLabel(QStringLiteral("ﾊﾟﾀｰﾝ(&R)"), grid);
    gridLabel->setBuddy(m_gridPattern);
    m_grid = new EnvColourButton(QStringLiteral("色(&I)"), kGridColour, grid);
    m_gridFront = control_id::Set(new QCheckBox(QStringLiteral("最前面に表示する(&T)"), grid), kGridFront);
    gridLayout->addWidget(gridLabel, 0, 0);
    gridLayout->addWidget(m_gridPattern, 0, 1);
    gridLayout->addWidget(m_grid, 0, 2);
    gridLayout->addWidget(m_gridFront, 1, 0, 1, 3);
    column->addWidget(grid);

    auto* guide = new QGroupBox(QStringLiteral("ｶﾞｲﾄﾞﾗｲﾝ"), this);
    auto* guideLayout = new QGridLayout(guide);
    m_guidePattern = control_id::Set(new QComboBox(guide), kGuidePattern);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine, Qt::DashDotDotLine};
    // The item index (0 to 4) is what guidelineType stores; the item data (1 to 5) is the line
    // style number and is not read in this file.
    for (int i = 0; i < 5; ++i)
        m_guidePattern->addItem(LineStyleIcon(styles[i]), QString(), i + 1); // data: line styles 1-5
    m_guidePattern->setIconSize(QSize(48, 12));
    auto* guideLabel = new QLabel(QStringLiteral("ﾊﾟﾀｰﾝ(&U)"), guide);
    guideLabel->setBuddy(m_guidePattern);
    m_guide = new EnvColourButton(QStringLiteral("色(&E)"), kGuideColour, guide);
    guideLayout->addWidget(guideLabel, 0, 0);
    guideLayout->addWidget(m_guidePattern, 0, 1);
    guideLayout->addWidget(m_guide, 0, 2);
    column->addWidget(guide);
    column->addStretch();
}

void CEnvDispPage::LoadControls(const EnvSettings& s)
{
    m_front->SetColour(s.desktopColor);
    m_back->SetColour(s.backtopColor);
    m_grid->SetColour(s.gridColor);
    m_guide->SetColour(s.guidelineColor);
    // Indexes go straight from the settings to the boxes and back, without mapping.
    m_gridPattern->setCurrentIndex(s.gridType);
    m_guidePattern->setCurrentIndex(s.guidelineType);
    m_gridFront->setChecked(s.gridFront != 0);
}

void CEnvDispPage::StoreControls(EnvSettings& s) const
{
    s.desktopColor = m_front->Colour();
    s.backtopColor = m_back->Colour();
    s.gridColor = m_grid->Colour();
    s.guidelineColor = m_guide->Colour();
    s.gridType = m_gridPattern->currentIndex();
    s.guidelineType = m_guidePattern->currentIndex();
    // Stored as 1 or 0, whatever nonzero value was read.
    s.gridFront = m_gridFront->isChecked() ? 1 : 0;
}

// --- その他 ------------------------------------------------------------------------

namespace {
struct EtcCheck {
    int id;
    const char* text;
    int32_t EnvSettings::*field;
};
// One table drives building, loading and storing of these boxes, so a new row needs only its id,
// text and field.
const EtcCheck kEtcChecks[] = {
    {CEnvEtcPage::kPrintCheck, "印刷時に用紙のﾁｪｯｸをする(&P)", &EnvSettings::printCheck},
    {CEnvEtcPage::kLabelReverse, "横置きの用紙の回転方向を逆にする(&Y)", &EnvSettings::labelReverse},
    {CEnvEtcPage::kIme, "文字入力時にIMEを起動する(&T)", &EnvSettings::ime},
    {CEnvEtcPage::kGridSkip, "表示倍率に応じて、ｸﾞﾘｯﾄﾞを間引いて表示する(&G)", &EnvSettings::gridSkip},
    {CEnvEtcPage::kPrintInvert, "イメージの印刷方法を変更する(&I)", &EnvSettings::printInvert},
    {CEnvEtcPage::kSmallImage, "表示用に小さなイメージを使う(次回起動時に反映)(&L)", &EnvSettings::useSmallImage},
    {CEnvEtcPage::kNoPaperChoice, "起動時に用紙選択画面を表示しない(&S)", &EnvSettings::notSelectForm},
    {CEnvEtcPage::kFurigana, "自動的にフリガナを入力する(&R)", &EnvSettings::furigana},
    {CEnvEtcPage::kTopLeftClear, "イメージの左上の色を透明にする(&M)", &EnvSettings::imageLUTrans},
};
} // namespace

CEnvEtcPage::CEnvEtcPage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    auto* undoRow = new QHBoxLayout;
    m_undo = control_id::Set(new QLineEdit(this), kUndo);
    m_undo->setMaximumWidth(48);
    auto* undoLabel = new QLabel(QStringLiteral("取り消しの回数(&U)"), this);
    undoLabel->setBuddy(m_undo);
    // The spin control: up and down arrows that step the count within 1 to 16.
    auto* spin = control_id::Set(new QWidget(this), kUndoSpin);
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const auto& [arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(spin);
        button->setArrowType(arrow);
        button->setFixedSize(16, 11);
        // Auto-repeat keeps stepping while an arrow is held down.
        button->setAutoRepeat(true);
        // step = step copies the current pair's value into the lambda.
        connect(button, &QToolButton::clicked, this, [this, step = step] { StepUndo(step); });
        arrows->addWidget(button);
    }
    undoRow->addWidget(undoLabel);
    undoRow->addWidget(m_undo);
    undoRow->addWidget(spin);
    undoRow->addStretch();
    column->addLayout(undoRow);
    for (const EtcCheck& check : kEtcChecks)
        column->addWidget(control_id::Set(new QCheckBox(QString::fromUtf8(check.text), this), check.id));
    // The invert box stays in the table, so its value is still loaded and stored while hidden.
    Check(kPrintInvert)->hide();

    auto* folderLabel = new QLabel(QStringLiteral("デフォルトのフォルダﾞ(&F)"), this);
    auto* folderRow = new QHBoxLayout;
    m_folder = control_id::Set(new QLineEdit(this), kFolder);
    folderLabel->setBuddy(m_folder);
    auto* browse = control_id::Set(new QPushButton(QStringLiteral("参照(&B)"), this), kBrowse);
    connect(browse, &QPushButton::clicked, this, &CEnvEtcPage::OnBrowse);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    column->addWidget(folderLabel);
    column->addLayout(folderRow);
    column->addStretch();
}

// Boxes are found by control id among the page's widgets, so they need no member fields.
QCheckBox* CEnvEtcPage::Check(int id) const { return control_id::Find<QCheckBox>(this, id); }

void CEnvEtcPage::StepUndo(int32_t step)
{
    // Text that is not a count of 0 to 16 counts as 1, and the result is clamped to 1 to 16: "16"
    // up stays 16, "0" down becomes 1, and "abc" up becomes 2.
    const int32_t current = EnvSettings::ParseUndo(m_undo->text().toStdString()).value_or(EnvSettings::kMinUndoSpin);
    const int32_t next = std::clamp(current + step, EnvSettings::kMinUndoSpin, EnvSettings::kMaxUndo);
    m_undo->setText(QString::number(next));
}

void CEnvEtcPage::LoadControls(const EnvSettings& s)
{
    m_undo->setText(QString::number(s.undo));
    for (const EtcCheck& check : kEtcChecks)
        Check(check.id)->setChecked(s.*check.field != 0);
    // The folder is kept as CP932 and converted for display.
    m_folder->setText(cp932::ToQString(s.defaultFolder));
}

bool CEnvEtcPage::StoreControls(EnvSettings& s)
{
    const auto undo = EnvSettings::ParseUndo(m_undo->text().toStdString());
    // An invalid count shows the range message, selects the text and focuses it, and returns false
    // before any field changes, so the settings are untouched.
    if (!undo) {
        message_box::Show(EnvSettings::UndoRangeMessage(), message_box::iconExclamation, {}, this);
        m_undo->selectAll();
        m_undo->setFocus();
        return false;
    }
    s.undo = *undo;
    for (const EtcCheck& check : kEtcChecks)
        s.*check.field = Check(check.id)->isChecked() ? 1 : 0;
    s.defaultFolder = cp932::FromQString(m_folder->text());
    return true;
}

void CEnvEtcPage::OnBrowse()
{
    // The browser starts at the typed folder with its trailing separator dropped; if no folder is
    // chosen, the text stays.
    const std::string start = EnvSettings::BrowseStartFolder(cp932::FromQString(m_folder->text()));
    if (const auto folder = ChooseFolder(this, QStringLiteral("フォルダの選択"),
                                         QStringLiteral("ﾃﾞﾌｫﾙﾄのﾌｫﾙﾀﾞを選択してください"), cp932::ToQString(start)))
        m_folder->setText(*folder);
}

// --- ビットマップ印刷 -----------------------------------------------------------------

CEnvPrintPage::CEnvPrintPage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    m_bitmap = control_id::Set(new QCheckBox(QStringLiteral("ビットマップにして印刷する"), this), kBitmapPrint);
    // Button ids 0 and 1 in this group are the printResolution values.
    m_precision = new QButtonGroup(this);
    column->addWidget(m_bitmap);
    auto* indent = new QVBoxLayout;
    indent->setContentsMargins(20, 0, 0, 0);
    indent->addWidget(AddRadio(this, m_precision, "通常印刷", kNormal, 0));
    indent->addWidget(AddRadio(this, m_precision, "高精度印刷", kHighPrecision, 1));
    m_description = control_id::Set(new QLabel(this), kDescription);
    m_description->setWordWrap(true);
    // Leaves room for three lines, so the longer description fits.
    m_description->setMinimumHeight(m_description->fontMetrics().height() * 3);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    indent->addWidget(m_description);
    column->addLayout(indent);
    column->addStretch();
    connect(m_bitmap, &QCheckBox::toggled, this, &CEnvPrintPage::OnBitmapToggled);
    // A click on either precision button refreshes the enabling and the description.
    connect(m_precision, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
}

void CEnvPrintPage::LoadControls(const EnvSettings& s)
{
    {
        // Signals are blocked while loading so that OnBitmapToggled shows no warning for a stored
        // setting that is off; UpdateControls is then called directly.
        const QSignalBlocker block(m_bitmap);
        m_bitmap->setChecked(s.bitmapPrinting != 0);
    }
    // An unknown printResolution checks no button, and StoreControls then keeps the stored value.
    if (QAbstractButton* button = m_precision->button(s.printResolution))
        button->setChecked(true);
    UpdateControls();
}

void CEnvPrintPage::StoreControls(EnvSettings& s) const
{
    s.bitmapPrinting = m_bitmap->isChecked() ? 1 : 0;
    // No choice (a value the buttons do not know) keeps the stored one.
    if (m_precision->checkedId() >= 0)
        s.printResolution = m_precision->checkedId();
}

void CEnvPrintPage::UpdateControls()
{
    const bool on = m_bitmap->isChecked();
    // The precision buttons and the description are enabled only while bitmap printing is ticked;
    // the text follows the checked button.
    for (QAbstractButton* button : m_precision->buttons())
        button->setEnabled(on);
    m_description->setEnabled(on);
    m_description->setText(QString::fromUtf8(EnvSettings::PrecisionDescription(m_precision->checkedId())));
}

void CEnvPrintPage::OnBitmapToggled(bool on)
{
    UpdateControls();
    // Unticking the box shows the warning; ticking it does not.
    if (!on)
        message_box::Show(string_table::Load(own_string::kBitmapPrintWarning), message_box::ok, {}, this);
}

// --- ｲﾒｰｼﾞ (not shown) ----------------------------------------------------------------

CEnvImagePage::CEnvImagePage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    m_mode = new QButtonGroup(this);
    m_size = new QButtonGroup(this);
    m_colour = new QButtonGroup(this);
    // The last argument is the value stored for the group (pcdSelect 0 or 1, size 0 to 3, colour 0
    // to 2); the number before it is the control id.
    column->addWidget(AddRadio(this, m_mode, "毎回方法を指定する", 1384, 0));
    column->addWidget(AddRadio(this, m_mode, "ﾃﾞﾌｫﾙﾄのｻｲｽﾞで読み込み", 1380, 1));
    const std::pair<const char*, int> sizes[] = {
        {" 128 x 192", 1335}, {" 256 x 384", 1336}, {" 512 x 768", 1334}, {"1024 x 1536", 1333}};
    for (int i = 0; i < 4; ++i)
        column->addWidget(AddRadio(this, m_size, sizes[i].first, sizes[i].second, i));
    const std::pair<const char*, int> colours[] = {{"256色", 1337}, {"ﾌﾙｶﾗｰ", 1338}, {"ｸﾞﾚｰｽｹｰﾙ", 1339}};
    for (int i = 0; i < 3; ++i)
        column->addWidget(AddRadio(this, m_colour, colours[i].first, colours[i].second, i));
    connect(m_mode, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
}

void CEnvImagePage::LoadControls(const EnvSettings& s)
{
    // A value with no matching button leaves that group unchecked.
    for (const auto& [group, value] : {std::pair{m_mode, s.pcdSelect}, std::pair{m_size, s.pcdImageSize},
                                       std::pair{m_colour, s.pcdColor}})
        if (QAbstractButton* button = group->button(value))
            button->setChecked(true);
    UpdateControls();
}

void CEnvImagePage::StoreControls(EnvSettings& s) const
{
    // Only groups with a checked button overwrite their field; the others keep the value read.
    for (const auto& [group, field] : {std::pair{m_mode, &EnvSettings::pcdSelect},
                                       std::pair{m_size, &EnvSettings::pcdImageSize},
                                       std::pair{m_colour, &EnvSettings::pcdColor}})
        if (group->checkedId() >= 0)
            s.*field = group->checkedId();
}

void CEnvImagePage::UpdateControls()
{
    // Size and colour choices are enabled only in mode 1; no checked mode (-1) disables them too.
    const bool atDefaultSize = m_mode->checkedId() == 1;
    for (QButtonGroup* group : {m_size, m_colour})
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(atDefaultSize);
}

// --- The sheet ----------------------------------------------------------------------------

CEnvSheet::CEnvSheet(const EnvSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("環境設定"));
    auto* column = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // Constructed in this order; the picture page is never added.
    m_disp = new CEnvDispPage(m_tabs);
    // The picture page has the sheet as parent and is hidden, yet it is loaded and stored like the
    // others, so its values pass through unchanged.
    m_image = new CEnvImagePage(this);
    m_image->hide();
    m_etc = new CEnvEtcPage(m_tabs);
    m_print = new CEnvPrintPage(m_tabs);
    m_tabs->addTab(m_disp, QStringLiteral("表示"));
    m_tabs->addTab(m_etc, QStringLiteral("その他"));
    m_tabs->addTab(m_print, QStringLiteral("ビットマップ印刷"));
    column->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // OK and Cancel carry control ids 1 and 2.
    control_id::Set(buttons->button(QDialogButtonBox::Ok), 1);
    control_id::Set(buttons->button(QDialogButtonBox::Cancel), 2);
    // accepted goes to the sheet's own accept, which checks the pages before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CEnvSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    m_disp->LoadControls(m_settings);
    m_image->LoadControls(m_settings);
    m_etc->LoadControls(m_settings);
    m_print->LoadControls(m_settings);
}

void CEnvSheet::accept()
{
    // Works on a copy so that a failed store leaves m_settings as it was.
    EnvSettings settings = m_settings;
    m_disp->StoreControls(settings);
    m_image->StoreControls(settings);
    m_print->StoreControls(settings);
    // The other page is stored last because only it can fail; on failure the sheet shows that tab
    // and stays open.
    if (!m_etc->StoreControls(settings)) {
        m_tabs->setCurrentWidget(m_etc);
        return;
    }
    m_settings = settings;
    QDialog::accept();
}

int32_t CEnvSheet::Run(Profile& profile, QWidget* parent)
{
    // The settings are read afresh from the profile each time the sheet runs.
    CEnvSheet sheet(EnvSettings::Read(profile), parent);
    if (sheet.exec() != QDialog::Accepted)
        return 0;
    // The profile is written only after OK, and Run then returns 1; cancelling returns 0.
    sheet.Settings().Write(profile);
    return 1;
}
