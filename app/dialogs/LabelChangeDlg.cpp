/*
 * The modeless label switch follows one view. It watches the view's viewport for paints, and after
 * each paint it re-syncs its visibility and preview on the next event-loop turn. A click on a
 * label asks the view to select that card, then redraws. The "ShowLabelDlg" setting is written in
 * the destructor: it is 1 unless a close cleared m_remember. The dialog deletes itself when
 * closed, and the view is held by a guarded pointer, so a destroyed view reads as null.
 */
#include "app/dialogs/LabelChangeDlg.h"

#include "app/dialogs/LabelSheetPreview.h"
#include "app/document/Kadri7Doc.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CLabelChangeDlg::CLabelChangeDlg(Profile& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_preview(new LabelSheetPreview(this))
{
    // The dialog and its preview carry the template and control ids used to identify them.
    control_id::Set(this, kTemplateId);
    control_id::Set(m_preview, kPreviewId);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QString::fromStdString(string_table::LoadUtf8(own_string::kLabelSwitchCaption)));
    m_preview->setFixedSize(180, 220);
    auto* close = control_id::Set(new QPushButton(QStringLiteral("閉じる"), this), kCloseId);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, [this] { CloseByHand(); });
    connect(m_preview, &LabelSheetPreview::LabelPressed, this, [this](QPoint point) { OnLabelPressed(point); });
}

// m_remember is 1 unless a close cleared it, so the stored value records whether the user closed
// the switch.
CLabelChangeDlg::~CLabelChangeDlg() { m_profile.WriteInt("Settings", "ShowLabelDlg", m_remember); }

void CLabelChangeDlg::SetView(CKadri7View* view)
{
    // The filter is taken off the previous viewport first, so at most one view is ever watched.
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    m_view = view;
    if (m_view)
        m_view->viewport()->installEventFilter(this);
    Refresh();
}

bool CLabelChangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, [this] { FollowView(); });
    return QDialog::eventFilter(watched, event);
}

void CLabelChangeDlg::FollowView()
{
    if (!m_view)
        return;
    // The dialog is hidden while the view shows the whole sheet, and shown again when that mode
    // ends. setVisible is called only when the state differs.
    const bool hide = m_view->IsSheetView() != 0;
    if (hide != isHidden())
        setVisible(!hide);
    Refresh();
}

void CLabelChangeDlg::Refresh()
{
    if (!m_view) {
        // With no view, the preview is given no sheet, which clears it.
        m_preview->SetSheet(nullptr, 1, kFill);
        return;
    }
    m_preview->SetSheet(&m_view->Document().Paper(), m_view->IsFrontSideShown(), kFill);
    m_preview->SetSelectedLabel(m_view->GetCurrentCardIndex());
}

void CLabelChangeDlg::OnLabelPressed(QPoint point)
{
    // A sheet with one label has nothing to switch to, so the click is ignored.
    if (!m_view || m_view->Document().Paper().GetLabelCount() <= 1)
        return;
    const int32_t label = m_preview->LabelAt(point);
    // A click outside every label returns a negative index, and a click on the current card's
    // label changes nothing. Both are ignored.
    if (label < 0 || label == m_view->GetCurrentCardIndex())
        return;
    m_view->SelectCard(label);
    Refresh();
}

void CLabelChangeDlg::CloseByHand()
{
    m_remember = 0;
    close();
}

void CLabelChangeDlg::closeEvent(QCloseEvent* event)
{
    // Any close sets the flag to 0, including the title bar's close button and the close button's
    // own path through CloseByHand.
    m_remember = 0;
    QDialog::closeEvent(event);
}
