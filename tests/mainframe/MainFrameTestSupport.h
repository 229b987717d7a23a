/*
 * Shared fixtures for main-window tests. FakeEditView reports whatever facts a test sets and logs
 * each command id and cancel flag it receives, in order. ForgetPlacement drops the stored layout
 * settings so a window opens with its defaults. ShowActive shows a window, activates it and waits.
 */
#pragma once
// A fresh main window over an editing view that records the commands it gets.
#include "app/MainFrame.h"
#include "view/EditCommandTarget.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <vector>

class FakeEditView : public QWidget, public EditCommandTarget {
public:
    FakeEditView() { setFocusPolicy(Qt::StrongFocus); }
    EditFacts GetEditFacts() override { return facts; }
    void ExecuteCommand(int32_t id) override { executed.push_back(id); }
    void CancelToolAction(bool force) override { cancels.push_back(force); }

    EditFacts facts;
    std::vector<int32_t> executed;
    std::vector<bool> cancels;
};

inline void ForgetPlacement()
{
    Profile& profile = Profile::User();
    for (const char* key : {"WindowsPosition", "WndPaneSize", "RightPaneWidth", "BarWidth"})
        profile.Remove("Settings", key);
}

inline bool ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // False if the window is still inactive when the hang guard runs out.
    return QTest::qWaitForWindowActive(&window, test_support::kHangGuardMs);
}
