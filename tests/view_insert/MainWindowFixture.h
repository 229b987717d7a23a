#pragma once
// The main window offscreen on the default paper with one person chosen for
// printing (name, reading, address, telephone), for scenarios that drive the
// view and its side panes.
#include "framework/tools/ToolInput.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "tests/support/GestureWait.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/FakePersons.h"

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

// Saves the dialog's picture into the test output, to be looked at.
inline void SaveShot(QWidget& widget, const char* name)
{
    widget.adjustSize();
    widget.grab().toImage().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

// Where a part of the slider (its handle, its groove) lies in it as its
// style draws it now: where a hand grabs or holds it.
inline QRect SliderPart(const QSlider& slider, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
}

// The key pressed and let go on the control as a person taps it, its
// gesture over before the next tap; false when it does not end.
inline bool TapKey(QWidget* control, Qt::Key key)
{
    QTest::keyClick(control, key);
    return WaitForTheGestureToEnd();
}

class MainWindowScenario : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        Profile::User().Remove("Config", "GridUse");
        FakePersons::Person& taro = persons.Add(true);
        FakePersons::Set(taro, -2, 0, 0, "山田　太郎");
        FakePersons::Set(taro, -2, 0, 1, "やまだ　たろう");
        FakePersons::Set(taro, 0, 0, 1, "東京都千代田区丸の内1-1");
        FakePersons::Set(taro, 0, 0, 3, "03-1234-5678");
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
        view->SetPersonFields(&persons);
        view->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (view)
            view->SetPersonFields(nullptr);
    }

    CVxPartsPage* Card() { return view->GetCurrentCard(); }
    // The part alone selected on the card, told to the view as a click on
    // it is.
    void SelectOnly(CVxParts* part)
    {
        Card()->Deselect(nullptr);
        Card()->Select(part, 0);
        view->OnSelectionChanged();
    }
    // A drag on the card from one point to another, in card units.
    void DragOnCard(POINT from, POINT to)
    {
        const POINT a = view->Mapping().LogicalToDevice(from);
        const POINT b = view->Mapping().LogicalToDevice(to);
        view->OnLButtonDown(MK_LBUTTON, a);
        view->OnMouseMove(MK_LBUTTON, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2 + 3});
        view->OnMouseMove(MK_LBUTTON, b);
        view->OnLButtonUp(0, b);
        QApplication::processEvents();
    }
    // The control of the shown side pane with the id.
    template <class W>
    W* PaneControl(int32_t id)
    {
        W* widget = control_id::Find<W>(frame.GetSidePane(), id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    FakePersons persons;
};
