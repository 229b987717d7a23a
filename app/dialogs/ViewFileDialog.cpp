/*
 * Extends Qt's widget-based open dialog with a side panel: a preview check box, front and back
 * radio buttons shown only in document mode, and a PreviewFrame painting what FilePreview loads
 * for the selection. Selection changes reach OnSelectionChanged and clicks on the check box and
 * radios reach OnControlsChanged; both inform FilePreview and repaint the frame. Loading happens
 * in the frame's paintEvent, and a fresh read refills the side buttons. ChoosePictureFile runs the
 * dialog in picture mode and keeps the last folder in the user profile.
 */
#include "app/dialogs/ViewFileDialog.h"

#include "app/dialogs/ShellPictures.h"
#include "platform/core/Profile.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/FileFilters.h"
#include "platform/ui/ModalRun.h"
#include "platform/core/PathText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

// The preview area: it paints what the dialog's preview says.
class PreviewFrame : public QFrame {
public:
    explicit PreviewFrame(CViewFileDialog& dialog) : QFrame(&dialog), m_dialog(dialog)
    {
        setFrameShape(QFrame::Box);
        setMinimumSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect area = FilePreview::PreviewArea(rect());
        bool justRead = false;
        // Loading happens on paint; justRead reports a fresh read, after which the side buttons
        // may have changed, so they are refilled through the friend access.
        const FilePreview::Kind kind = m_dialog.m_preview.Load(&justRead);
        if (justRead)
            m_dialog.FillSideButtons();
        // With nothing to show the area is filled in the button colour and left without a border.
        if (kind == FilePreview::kNone) {
            painter.fillRect(area, palette().button());
            return;
        }
        painter.fillRect(area, palette().base());
        painter.setPen(QColor(0x81, 0x81, 0x81));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (kind == FilePreview::kNoDocumentPreview) {
            const QPixmap& picture = shell_picture::Get(shell_picture::kNoPreview);
            // The picture is centred by moving its centre onto the area's centre.
            painter.drawPixmap(area.center() - picture.rect().center(), picture);
            return;
        }
        if (kind == FilePreview::kMetafile) {
            const CWMF& metafile = m_dialog.m_preview.Metafile();
            const QRect target = FilePreview::PictureRect(area, metafile.GetWidth(), metafile.GetHeight());
            // PictureRect fits the metafile's size into the area; an empty result draws nothing.
            if (target.isEmpty())
                return;
            QImage image(target.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            GdiDC dc(image);
            // The metafile plays into a white image of the target's size, from its own origin,
            // then the image is drawn at the target.
            metafile.Play(dc, RECT{0, 0, target.width(), target.height()});
            painter.drawImage(target, image);
            return;
        }
        // Any other kind is shown as the bitmap, converted from its packed DIB block and fitted
        // into the area.
        const CDIB* picture = m_dialog.m_preview.ShownPicture();
        const QImage image = PackedDibToImage(picture->Block());
        painter.drawImage(FilePreview::PictureRect(area, picture->Width(), picture->Height()), image);
    }

private:
    CViewFileDialog& m_dialog;
};

CViewFileDialog::CViewFileDialog(int32_t documentMode, int32_t noMetafile, const std::string& filter,
                                 const std::filesystem::path& folder, QWidget* parent)
    : QFileDialog(parent), m_preview(documentMode, noMetafile)
{
    // The side panel is added into the dialog's own grid layout below, which only the widget-based
    // dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Document mode takes the caller's filter; picture mode ignores it and uses FilePreview's,
    // with or without metafiles.
    file_filter::Apply(*this, documentMode ? filter : FilePreview::PictureFilter(noMetafile));
    setDirectory(path_text::ForQt(folder));

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(8, 0, 0, 0);
    m_previewCheck = control_id::Set(new QCheckBox(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&V):"), side), kPreviewCheck);
    m_previewCheck->setChecked(true);
    auto* sides = new QWidget(side);
    auto* row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);
    m_front = control_id::Set(new QRadioButton(QStringLiteral("表"), sides), kFront);
    m_back = control_id::Set(new QRadioButton(QStringLiteral("裏"), sides), kBack);
    auto* group = new QButtonGroup(this);
    group->addButton(m_front);
    group->addButton(m_back);
    row->addWidget(m_front);
    row->addWidget(m_back);
    row->addStretch();
    m_frame = control_id::Set(new PreviewFrame(*this), kPreviewFrame);
    column->addWidget(m_previewCheck);
    column->addWidget(sides);
    sides->setVisible(documentMode != 0);
    column->addWidget(m_frame, 1);
    // The panel becomes a new column right of the existing ones, spanning every row; without a
    // grid layout it is not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, &CViewFileDialog::OnSelectionChanged);
    connect(m_previewCheck, &QCheckBox::clicked, this, &CViewFileDialog::OnControlsChanged);
    connect(m_front, &QRadioButton::clicked, this, &CViewFileDialog::OnControlsChanged);
    connect(m_back, &QRadioButton::clicked, this, &CViewFileDialog::OnControlsChanged);
    // Sets the radios' enabled and checked states before any file is selected.
    FillSideButtons();
}

std::filesystem::path CViewFileDialog::SelectedPath() const
{
    const QStringList files = selectedFiles();
    // An empty path when nothing is selected.
    return files.isEmpty() ? std::filesystem::path() : path_text::FromQt(files.front());
}

void CViewFileDialog::OnSelectionChanged(const QString& path)
{
    m_preview.Select(path_text::FromQt(path));
    FillSideButtons();
    m_frame->update();
}

void CViewFileDialog::OnControlsChanged()
{
    // The check box and the back radio become the 0/1 values FilePreview takes.
    m_preview.SetPreviewOn(m_previewCheck->isChecked() ? 1 : 0);
    m_preview.SetSide(m_back->isChecked() ? 1 : 0);
    m_frame->update();
}

void CViewFileDialog::FillSideButtons()
{
    m_preview.UpdateSide();
    m_front->setEnabled(m_preview.FrontUsable());
    m_back->setEnabled(m_preview.BackUsable());
    (m_preview.Side() == 1 ? m_back : m_front)->setChecked(true);
}

std::filesystem::path ChoosePictureFile(const QString& title, const std::filesystem::path& fallback, QWidget* parent,
                                        int32_t noMetafile)
{
    constexpr const char* kSection = "Inport";
    constexpr const char* kKey = "ImageFileDirectory";
    Profile& profile = Profile::User();
    const std::string folder = profile.GetString(kSection, kKey, {});
    // The stored folder is CP932 text; when none is stored the dialog starts in fallback.
    CViewFileDialog dialog(0, noMetafile, {}, folder.empty() ? fallback : path_text::FromCp932(folder),
                           parent);
    dialog.setWindowTitle(title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Anything but Accepted returns an empty path and leaves the profile unchanged.
    if (modal_dialog::Run(dialog) != QDialog::Accepted)
        return {};
    const std::filesystem::path chosen = dialog.SelectedPath();
    // Only a non-empty choice is kept, as its parent folder, so the next call starts there.
    if (!chosen.empty())
        profile.WriteString(kSection, kKey, path_text::ToCp932(chosen.parent_path()));
    return chosen;
}
