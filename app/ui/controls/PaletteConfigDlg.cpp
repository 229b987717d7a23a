/*
 * Builds the palette editor by hand and passes its input to PaletteEditorLogic. Mouse positions
 * become cell indices through PaletteGrid. The logic returns the cells to repaint and whether to
 * show the colour tip. The buttons call OnChange, OnDefault, OnLoad and OnSave, which change the
 * palette through the logic and report any failure by message id. Painting draws the whole grid
 * from ColorPalette with the logic's hot cell.
 */
#include "app/ui/controls/PaletteConfigDlg.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/ui/controls/DialogFont.h"
#include "app/ui/controls/PopupPlacement.h"
#include "app/startup/Kadri7App.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "app/ui/ColorPalette.h"
#include "platform/core/PathText.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kGridFrameId = 1319;
constexpr uint32_t kHelpContext = 0x20213;
const QString kFilter = QStringLiteral("ﾊﾟﾚｯﾄﾌｧｲﾙ (*.PAL)");

// A palette file chosen in the file dialog, or an empty path.
std::filesystem::path ChooseFile(QWidget* parent, bool save)
{
    // Starts in the user data folder and uses Qt's own dialog. In save mode a name typed without a
    // suffix gets .PAL.
    QFileDialog dialog(parent, save ? QStringLiteral("ﾊﾟﾚｯﾄﾌｧｲﾙの保存") : QStringLiteral("ﾊﾟﾚｯﾄﾌｧｲﾙの読み込み"),
                       path_text::ForQt(ProgramFolders::UserDataFolder()), kFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("PAL"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancel, or no selection, gives the empty path, which the callers treat as nothing chosen.
    if (modal_dialog::Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return path_text::FromQt(dialog.selectedFiles().front());
}
} // namespace

CPaletteConfigDlg::CPaletteConfigDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("パレットの編集"));
    setFont(DialogFont("ＭＳ Ｐゴシック", 10));
    setMouseTracking(true);
    auto* gridFrame = control_id::Set(new QFrame(this), kGridFrameId);
    gridFrame->setGeometry(10, 10, 194, 194);
    // The grid starts one pixel inside the frame, just past its border.
    m_grid.origin = gridFrame->geometry().topLeft() + QPoint(1, 1);
    // The frame lets mouse events through, so moves and clicks over the grid reach this dialog's
    // handlers, and mouse tracking makes moves arrive even with no button held.
    gridFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    struct Button {
        int id;
        const char16_t* text;
        QRect where;
        void (CPaletteConfigDlg::*handler)();
    };
    const Button buttons[] = {
        {1, u"OK", {214, 10, 96, 24}, &CPaletteConfigDlg::accept},
        {2, u"キャンセル", {214, 40, 96, 24}, &CPaletteConfigDlg::reject},
        {1400, u"保存(&S)", {214, 90, 96, 24}, &CPaletteConfigDlg::OnSave},
        {1262, u"読み込み(&L)", {214, 120, 96, 24}, &CPaletteConfigDlg::OnLoad},
        {1102, u"標準に戻す(&D)", {214, 150, 96, 24}, &CPaletteConfigDlg::OnDefault},
        {57670, u"ヘルプ", {214, 180, 96, 24}, nullptr},
        {1095, u"変更(&E)", {10, 212, 194, 24}, &CPaletteConfigDlg::OnChange},
    };
    for (const Button& b : buttons) {
        auto* button = control_id::Set(new QPushButton(QString::fromUtf16(b.text), this), b.id);
        button->setGeometry(b.where);
        // Auto-default is off so that a focused button does not take the default role; only OK is
        // made the default, below.
        button->setAutoDefault(false);
        // The entry without a handler is the help button, which opens the help file at this
        // dialog's context.
        if (b.handler)
            connect(button, &QPushButton::clicked, this, b.handler);
        else
            connect(button, &QPushButton::clicked, this,
                    [this] { ShowHtmlHelp(CKadri7App::HelpFile(), kHelpContext, this); });
    }
    control_id::Find<QPushButton>(this, 1)->setDefault(true);
    setFixedSize(320, 246);
}

CPaletteConfigDlg::~CPaletteConfigDlg() { m_tip.Hide(); }

int32_t CPaletteConfigDlg::DoModal() { return modal_dialog::Run(*this); }

void CPaletteConfigDlg::accept() { done(message_box::idOk); }

void CPaletteConfigDlg::reject() { done(message_box::idCancel); }

void CPaletteConfigDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPaletteGrid(painter, m_grid, ColorPalette(), m_logic.HotCell());
}

void CPaletteConfigDlg::Repaint(const std::vector<int32_t>& cells)
{
    // Negative indices mean no cell and are skipped.
    for (int32_t cell : cells)
        if (cell >= 0)
            update(m_grid.CellRect(cell));
}

void CPaletteConfigDlg::mouseMoveEvent(QMouseEvent* event)
{
    const int32_t cell = m_grid.CellAt(event->position().toPoint());
    const PaletteEditorLogic::Move move = m_logic.OnMouseMove(cell);
    Repaint(move.repaint);
    // When the logic asks for no tip, an existing tip is hidden only off the grid (cell -1); over
    // a cell it is left as it is.
    if (!move.showTip) {
        if (cell < 0)
            m_tip.Hide();
        return;
    }
    m_tip.Show(this);
    const QRect onScreen(mapToGlobal(m_grid.CellRect(cell).topLeft()), QSize(m_grid.cellWidth, m_grid.cellHeight));
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize(1 << 16, 1 << 16);
    m_tip.MoveTo(TipAtCell(CColTip::Size(), onScreen, screenSize, m_grid.cellWidth, m_grid.cellHeight));
    m_tip.SetColor(PaletteColour(cell));
}

void CPaletteConfigDlg::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects. The cell may be -1 off the grid, and the logic returns the
    // cells to repaint.
    if (event->button() == Qt::LeftButton)
        Repaint(m_logic.Select(m_grid.CellAt(event->position().toPoint())));
    QDialog::mousePressEvent(event);
}

void CPaletteConfigDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press that comes before a double-click has already selected the cell, so OnChange edits
    // that one.
    if (event->button() == Qt::LeftButton)
        OnChange();
}

void CPaletteConfigDlg::leaveEvent(QEvent* event)
{
    m_tip.Hide();
    QDialog::leaveEvent(event);
}

void CPaletteConfigDlg::hideEvent(QHideEvent* event)
{
    m_tip.Hide();
    QDialog::hideEvent(event);
}

void CPaletteConfigDlg::OnChange()
{
    // The colour dialog opens on the logic's starting colour, and Cancel leaves the palette
    // unchanged.
    QColorDialog dialog(QColorOf(m_logic.ChangeStartColour()), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (modal_dialog::Run(dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    // QColor components run from 0 to 255, so they fit the RGB bytes, and only the selected cell
    // needs repainting.
    m_logic.StoreChange(RGB(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue())));
    Repaint({m_logic.Selection()});
}

void CPaletteConfigDlg::OnDefault()
{
    m_logic.RestoreDefault();
    // Restoring may change every cell, so the whole dialog is repainted.
    update();
}

void CPaletteConfigDlg::OnLoad()
{
    const std::filesystem::path file = ChooseFile(this, false);
    if (file.empty())
        return;
    ShowFailure(m_logic.Load(file), path_text::Shown(file));
    // The dialog is repainted whether the load succeeded or not.
    update();
}

void CPaletteConfigDlg::OnSave()
{
    const std::filesystem::path file = ChooseFile(this, true);
    if (!file.empty())
        ShowFailure(m_logic.Save(file), path_text::Shown(file));
}

void CPaletteConfigDlg::ShowFailure(uint32_t messageId, const QString& file)
{
    // Message id 0 means success. Otherwise the string table text receives the file name,
    // converted to CP932, as its argument.
    if (messageId)
        message_box::Show(string_table::LoadWith(messageId, cp932::FromQString(file)),
                          message_box::ok | message_box::iconExclamation, {}, this);
}
