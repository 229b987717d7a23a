#pragma once
// The main window's label switch dialog: command 33003 opens it beside the
// editing view or closes it, and "Settings" / "ShowLabelDlg" says whether
// it opens again at the next start.
#include <QPointer>

class CKadri7View;
class CLabelChangeDlg;
class CMainFrame;
class Profile;

class LabelSwitch {
public:
    LabelSwitch(CMainFrame& frame, Profile& profile) : m_frame(frame), m_profile(profile) {}

    bool IsOpen() const;
    // Command 33003.
    void Toggle(CKadri7View* view);
    // Once per run: opens the dialog when the profile asks for it.
    void Restore(CKadri7View* view);

private:
    void Open(CKadri7View* view);

    CMainFrame& m_frame;
    Profile& m_profile;
    QPointer<CLabelChangeDlg> m_dialog;
    bool m_restored = false;
};
