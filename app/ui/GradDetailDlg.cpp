/*
 * Runs the gradient detail dialog on its own block, gradient, which every control writes into and
 * the preview paints from. Fixed controls are made in the constructor; the rows depend on
 * gradient.kind and are made in OnInitDialog, which DoModal runs. A row's slider, edit and up-down
 * edit one value: each handler writes it with WriteRow or TypeRow and reloads the other controls
 * with signals blocked, so no handler sets off another. The stop bar works on its own copy and
 * hands stops back through StopsChanged.
 */
#include "app/ui/GradDetailDlg.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/ui/controls/DialogFont.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"
#include "app/ui/GradColorDlg.h"
#include "app/ui/GradientPreview.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

using namespace gradient_rules;

namespace {
// Codes handed to done(): OK gives 1 and cancel 2, where QDialog's own reject would give 0.
constexpr int32_t kIdOk = 1, kIdCancel = 2;
// The help button asks for context kHelpContextBase + kTemplateId, 0x20000 + 611 = 0x20263.
constexpr uint32_t kHelpContextBase = 0x20000;
// The template's client size in pixels.
constexpr int32_t kWidth = 420, kHeight = 330;
} // namespace

CGradDetailDlg::CGradDetailDlg(QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("グラデーション詳細設定"));
    setFont(DialogFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(kWidth, kHeight);
    control_id::Set(new QLabel(QStringLiteral("プレビュー"), this), kPreviewLabel)->setGeometry(12, 8, 120, 16);
    m_preview = control_id::Set(new QLabel(this), kPreview);
    m_preview->setGeometry(12, 26, 130, 130);
    m_preview->setFrameShape(QFrame::Box);
    m_rowArea = control_id::Set(new QLabel(this), kRowArea);
    // The row area stays hidden and only gives the rows their left edge, top and width.
    m_rowArea->setGeometry(156, 10, kWidth - 168, 150);
    m_rowArea->hide();

    auto* colours = new QGroupBox(QStringLiteral("色指定"), this);
    colours->setGeometry(12, 200, 280, 100);
    // The bar is later placed at this frame's position, after which the frame is hidden.
    m_placeholder = control_id::Set(new QFrame(this), kBarPlaceholder);
    m_placeholder->setGeometry(20, 222, 264, 74);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(12, 188, kWidth - 24, 4);

    auto* reset = control_id::Set(new QPushButton(QStringLiteral("リセット(&R)"), this), kReset);
    reset->setGeometry(12, 160, 90, 24);
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kIdCancel);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), kHelpButton);
    ok->setGeometry(kWidth - 112, 206, 100, 26);
    cancel->setGeometry(kWidth - 112, 238, 100, 26);
    help->setGeometry(kWidth - 112, 270, 100, 26);
    ok->setDefault(true);
    connect(reset, &QPushButton::clicked, this, &CGradDetailDlg::OnReset);
    connect(ok, &QPushButton::clicked, this, &CGradDetailDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CGradDetailDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); });
}

CGradDetailDlg::~CGradDetailDlg() = default;

// gradient must hold the block before this; the content is built before the modal loop starts.
int32_t CGradDetailDlg::DoModal()
{
    OnInitDialog();
    return modal_dialog::Run(*this);
}

// m_saved keeps the block as given, for OnReset. The bar gets its own copy of gradient, and its
// StopsChanged is connected only after its OnInitDialog. m_initialised is set last so no edit
// change during setup is written back.
void CGradDetailDlg::OnInitDialog()
{
    m_saved = gradient;
    BuildRows();
    ReloadAll();
    m_bar = new CGradColorDlg(this);
    m_bar->gradient = gradient;
    if (m_bar->CreateInPlace(m_placeholder)) {
        m_bar->OnInitDialog();
        m_placeholder->hide();
    }
    connect(m_bar, &CGradColorDlg::StopsChanged, this, &CGradDetailDlg::OnStopsChanged);
    update();
    m_initialised = true;
}

// One row per RowKind of the kind, at most kMaxRows. The sharp box goes one row step below the
// last row: with the area's top at 10 and three rows, y is 85 and the box sits at 90.
void CGradDetailDlg::BuildRows()
{
    const std::vector<RowKind> rows = RowsOfKind(gradient.kind);
    for (int32_t i = 0; i < int32_t(rows.size()) && i < kMaxRows; ++i)
        AddRow(i, rows[i]);
    if (HasSharpBox(gradient.kind)) {
        const QRect area = m_rowArea->geometry();
        const int32_t y = area.top() + 25 * int32_t(rows.size());
        m_sharp = control_id::Set(new QCheckBox(QStringLiteral("色の境目をｼｬｰﾌﾟにする"), this), kSharpBox);
        m_sharp->setGeometry(area.left(), y + 5, 200, 15);
        // Writes the flag into the block and repaints the preview; the rows are not reloaded.
        connect(m_sharp, &QCheckBox::toggled, this, [this](bool on) {
            SetSharp(gradient, on);
            update();
        });
    }
}

// Row i sits 25 * i below the area's top. With the area from x 156 to 407, right is 408: caption
// at 156 (65 wide), slider at 221 (132 wide), edit at 358 (34 wide), up-down at 392 (16 wide).
// Edit and up-down ids step by 2 and interleave: row 1 gets edit 1989 and up-down 1990.
void CGradDetailDlg::AddRow(int32_t i, RowKind kind)
{
    const QRect a = m_rowArea->geometry();
    const int32_t y = a.top() + 25 * i;
    const int32_t right = a.right() + 1;
    // Slider and up-down share the range for this row kind within this gradient kind; the edit has
    // none of its own.
    const RowRange range = RangeOf(kind, gradient.kind);
    m_rowKinds[i] = kind;
    m_captions[i] = control_id::Set(new QLabel(QString::fromUtf8(CaptionOf(kind)), this), kFirstCaption + i);
    m_captions[i]->setGeometry(a.left(), y + 5, 65, 15);
    m_trackBars[i] = control_id::Set(new QSlider(Qt::Horizontal, this), kFirstTrackBar + i);
    m_trackBars[i]->setRange(range.minimum, range.maximum);
    m_trackBars[i]->setTickInterval(range.ticks);
    m_trackBars[i]->setTickPosition(QSlider::TicksBelow);
    m_trackBars[i]->setGeometry(a.left() + 65, y, right - 55 - (a.left() + 65), 20);
    m_edits[i] = control_id::Set(new QLineEdit(this), kFirstEdit + 2 * i);
    m_edits[i]->setGeometry(right - 50, y, 34, 20);
    m_upDowns[i] = control_id::Set(new QSpinBox(this), kFirstUpDown + 2 * i);
    m_upDowns[i]->setRange(range.minimum, range.maximum);
    m_upDowns[i]->setGeometry(right - 16, y, 16, 20);
    m_upDowns[i]->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : {static_cast<QWidget*>(m_captions[i]), static_cast<QWidget*>(m_trackBars[i]),
                       static_cast<QWidget*>(m_edits[i]), static_cast<QWidget*>(m_upDowns[i])})
        w->show();
    connect(m_trackBars[i], &QSlider::valueChanged, this, [this, i](int value) { OnTrackBar(i, value); });
    connect(m_upDowns[i], &QSpinBox::valueChanged, this, [this, i](int value) { OnUpDown(i, value); });
    connect(m_edits[i], &QLineEdit::textChanged, this, [this, i] { OnEditChanged(i); });
}

// Each Load function puts the block's value into one type of control for every built row; rows
// never built are null and skipped. The QSignalBlocker keeps setValue from calling the row's
// handler, which would write the value back and reload the other controls.
void CGradDetailDlg::LoadSliders()
{
    for (int32_t i = 0; i < kMaxRows; ++i)
        if (m_trackBars[i]) {
            const QSignalBlocker block(m_trackBars[i]);
            m_trackBars[i]->setValue(ReadRow(gradient, m_rowKinds[i]));
        }
    if (m_sharp) {
        const QSignalBlocker block(m_sharp);
        m_sharp->setChecked(IsSharp(gradient));
    }
}

void CGradDetailDlg::LoadEdits()
{
    for (int32_t i = 0; i < kMaxRows; ++i)
        if (m_edits[i]) {
            const QSignalBlocker block(m_edits[i]);
            m_edits[i]->setText(QString::number(ReadRow(gradient, m_rowKinds[i])));
        }
}

void CGradDetailDlg::LoadSpins()
{
    for (int32_t i = 0; i < kMaxRows; ++i)
        if (m_upDowns[i]) {
            const QSignalBlocker block(m_upDowns[i]);
            m_upDowns[i]->setValue(ReadRow(gradient, m_rowKinds[i]));
        }
}

// Brings every control in line with the block, as after a reset or a stop change.
void CGradDetailDlg::ReloadAll()
{
    LoadSliders();
    LoadEdits();
    LoadSpins();
    update();
}

// The slider being moved is the source, so only the up-down and the edit are reloaded.
void CGradDetailDlg::OnTrackBar(int32_t row, int32_t value)
{
    WriteRow(gradient, m_rowKinds[row], value);
    LoadSpins();
    LoadEdits(); // the up-down writes its position into its edit
    update();
}

void CGradDetailDlg::OnUpDown(int32_t row, int32_t value)
{
    WriteRow(gradient, m_rowKinds[row], value);
    LoadSliders();
    LoadEdits();
    update();
}

// Runs on every text change and is ignored until OnInitDialog has finished. The text goes to
// TypeRow as CP932; the edit is not reloaded, so what the user types stays as typed while slider
// and up-down show the result.
void CGradDetailDlg::OnEditChanged(int32_t row)
{
    if (!m_initialised)
        return;
    TypeRow(gradient, m_rowKinds[row], cp932::FromQString(m_edits[row]->text()));
    LoadSliders();
    LoadSpins();
    update();
}

// Restores every value from the block as the dialog opened, except the stops, so colours set
// through the bar survive a reset.
void CGradDetailDlg::OnReset()
{
    ResetExceptStops(gradient, m_saved);
    ReloadAll();
}

// The bar's stops replace the block's, then every row is reloaded and the preview repainted.
void CGradDetailDlg::OnStopsChanged()
{
    m_bar->CopyStopsTo(gradient);
    ReloadAll();
}

// The preview goes inside the box frame, 1 pixel in on each side, on white, drawn from the
// dialog's block.
void CGradDetailDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    const QRect area = m_preview->geometry().adjusted(1, 1, -1, -1);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    PaintGradient(image, image.rect(), gradient, 64);
    QPainter(this).drawImage(area.topLeft(), image);
}

// Ends through done(1) instead of QDialog's own accept.
void CGradDetailDlg::accept() { done(kIdOk); }

void CGradDetailDlg::reject() { done(kIdCancel); }
