/*
 * Opens and closes the label change dialog at the view's top right corner. m_dialog becomes null
 * once the dialog is destroyed. Toggle saves the new open state to the profile. Restore reopens
 * the dialog from that setting, once.
 */
#include "app/mainframe/LabelSwitch.h"

#include "app/MainFrame.h"
#include "app/dialogs/LabelChangeDlg.h"
#include "platform/core/Profile.h"
#include "view/Kadri7View.h"

bool LabelSwitch::IsOpen() const { return !m_dialog.isNull(); }

void LabelSwitch::Open(CKadri7View* view)
{
    m_dialog = new CLabelChangeDlg(m_profile, &m_frame);
    m_dialog->SetView(view);
    m_dialog->adjustSize();
    // Its right edge on the view's right edge, its top on the view's top.
    const QPoint corner = view->mapToGlobal(QPoint(view->width(), 0));
    m_dialog->move(corner.x() - m_dialog->frameGeometry().width(), corner.y());
    m_dialog->show();
    // However the dialog is destroyed, the frame then updates its commands, so the label switch's
    // check mark follows.
    QObject::connect(m_dialog, &QObject::destroyed, &m_frame, [frame = &m_frame] { frame->UpdateCommands(); });
}

void LabelSwitch::Toggle(CKadri7View* view)
{
    if (m_dialog) {
        m_dialog->close();
        delete m_dialog;
    } else if (view) {
        Open(view);
    }
    // IsOpen is read after the toggle, so the profile holds the new state.
    m_profile.WriteInt("Settings", "ShowLabelDlg", IsOpen() ? 1 : 0);
    m_frame.UpdateCommands();
}

void LabelSwitch::Restore(CKadri7View* view)
{
    if (m_restored || m_dialog || !view)
        return;
    // Set before opening, so only the first call with a view can restore the dialog.
    m_restored = true;
    if (m_profile.GetInt("Settings", "ShowLabelDlg", 0) != 0)
        Open(view);
}
