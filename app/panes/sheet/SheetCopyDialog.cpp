/*
 * Builds the sheet-copy page from the PaneState that sheet_copy::Decide gives for the document's
 * one-card-per-block setting and its severalPersons merge flag. That state sets the copy group's
 * caption, whether the copy and delete buttons are enabled, whether the delete-all pair is shown,
 * and the picture and behaviour of the delete button. The copy buttons call the view's copy
 * methods straight away, while the chosen-position button goes through CSelectLblDlg first.
 */
#include "app/panes/sheet/SheetCopyDialog.h"

#include "app/dialogs/SelectLblDlg.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/sheet/SheetCopyPictures.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString Text(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }
} // namespace

CSheetCopyDialog::CSheetCopyDialog(CKadri7View& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    control_id::Set(this, kTemplateId);
    CKadri7Doc& doc = m_view.Document();
    // The state is decided once, here; later changes to the document do not update the buttons.
    m_state = sheet_copy::Decide(doc.GetOneCardPerBlock(), doc.Merge().severalPersons);

    auto* copyBox = control_id::Set(new QGroupBox(Text(m_state.copyCaption), this), kCopyGroupId);
    auto* copyGrid = new QGridLayout(copyBox);
    using sheet_copy::Picture;
    const struct {
        int32_t id;
        Picture picture;
        const char* text;
    } copies[] = {{kAllId, Picture::all, "全ての名刺"},
                  {kColumnId, Picture::column, "縦一列"},
                  {kRowId, Picture::row, "横一列"},
                  {kChosenId, Picture::chosen, "指定位置"}};
    int column = 0;
    // Each button goes into row 0 and its caption into row 1 of the same column, and the column
    // moves on only after the caption.
    for (const auto& copy : copies) {
        CImgTextButton* button = AddButton(copy.id, copy.picture, copyBox);
        // All four copy buttons share one enabled flag.
        button->setEnabled(m_state.copyEnabled);
        copyGrid->addWidget(button, 0, column);
        copyGrid->addWidget(new QLabel(QString::fromUtf8(copy.text), copyBox), 1, column++, Qt::AlignHCenter);
    }

    auto* deleteBox = new QGroupBox(QStringLiteral("削除(&D)"), this);
    auto* deleteGrid = new QGridLayout(deleteBox);
    // With one design, the delete button shows the delete-all picture, and Delete then clears the
    // chosen labels just as the delete-all button does.
    CImgTextButton* deleteOne = AddButton(kDeleteId, m_state.oneDesign ? Picture::deleteAll : Picture::deleteOne, deleteBox);
    deleteOne->setEnabled(m_state.deleteEnabled);
    auto* deleteText = control_id::Set(new QLabel(Text(m_state.deleteText), deleteBox), kDeleteTextId);
    deleteGrid->addWidget(deleteOne, 0, 0);
    deleteGrid->addWidget(deleteText, 1, 0, Qt::AlignHCenter);
    CImgTextButton* deleteAll = AddButton(kDeleteAllId, Picture::deleteAll, deleteBox);
    auto* deleteAllText = control_id::Set(new QLabel(Text(42168), deleteBox), kDeleteAllTextId);
    deleteGrid->addWidget(deleteAll, 0, 1);
    deleteGrid->addWidget(deleteAllText, 1, 1, Qt::AlignHCenter);
    // The delete-all button and its label are hidden together unless the state shows them.
    deleteAll->setVisible(m_state.deleteAllShown);
    deleteAllText->setVisible(m_state.deleteAllShown);
    // The stretch in the empty third column keeps both delete buttons at the left.
    deleteGrid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(copyBox);
    layout->addWidget(deleteBox);
    layout->addStretch(1);

    // The copy buttons are found again by the ids that AddButton set, so each id must stay unique
    // on this page.
    connect(control_id::Find<CImgTextButton>(this, kAllId), &QPushButton::clicked, this, [this] { m_view.CopyLabelToAll(); });
    connect(control_id::Find<CImgTextButton>(this, kRowId), &QPushButton::clicked, this, [this] { m_view.CopyLabelToRow(); });
    connect(control_id::Find<CImgTextButton>(this, kColumnId), &QPushButton::clicked, this,
            [this] { m_view.CopyLabelToColumn(); });
    connect(control_id::Find<CImgTextButton>(this, kChosenId), &QPushButton::clicked, this, [this] { CopyToChosen(); });
    connect(deleteOne, &QPushButton::clicked, this, [this] { Delete(); });
    connect(deleteAll, &QPushButton::clicked, this, [this] { m_view.ClearChosenLabels(nullptr); });
}

CImgTextButton* CSheetCopyDialog::AddButton(int32_t id, sheet_copy::Picture picture, QWidget* box)
{
    auto* button = control_id::Set(new CImgTextButton(box), id);
    const QString noCaption;
    button->SetText(&noCaption, 0);
    // Only the normal and pressed pictures are given; the other two images are left empty.
    button->LoadBitmaps(sheet_copy::ButtonPicture(picture, false), QImage(), sheet_copy::ButtonPicture(picture, true),
                        QImage());
    button->setFixedSize(48, 52);
    return button;
}

void CSheetCopyDialog::CopyToChosen()
{
    CKadri7Doc& doc = m_view.Document();
    CSelectLblDlg dialog(this);
    dialog.document = &doc;
    // One flag per card, all 0 to start; the current card is marked as the source only when its
    // index is within the card count.
    dialog.flags.assign(std::size_t(doc.GetCardCount()), 0);
    if (const int32_t current = m_view.GetCurrentCardIndex(); current >= 0 && current < doc.GetCardCount())
        dialog.flags[std::size_t(current)] = sheet_copy::LabelPick::kSource;
    dialog.side = m_view.IsFrontSideShown();
    dialog.background = m_view.GetDeskColour();
    // The copy runs only when the dialog answers 1, and it uses the flags as the dialog left them.
    if (dialog.DoModal() == 1)
        m_view.CopyLabelToPositions(&dialog.flags);
}

void CSheetCopyDialog::Delete()
{
    // One design clears the chosen labels, passing null; otherwise only the current label is
    // cleared.
    if (m_state.oneDesign)
        m_view.ClearChosenLabels(nullptr);
    else
        m_view.ClearLabel();
}
