#pragma once
// Waiting for the edit gesture of a control to end, as tests that drive
// the controls with keys and the wheel need between steps.
#include "app/document/EditGesture.h"

#include <QTest>

// Waits until the open gesture of a control has ended (a run of wheel
// steps at its pause, a key let go with no press of it following); false
// when it does not.
inline bool WaitForTheGestureToEnd()
{
    // Far longer than any pause the controls wait for.
    constexpr int kGestureEndWaitMs = 60000;
    return QTest::qWaitFor([] { return !EditGesture::Current().IsOpen(); }, kGestureEndWaitMs);
}
