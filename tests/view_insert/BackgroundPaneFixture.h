#pragma once
// The main window for scenarios of the background pane, with the steps a
// hand takes in the pane's pages.
#include "resources/CommandIds.h"
#include "app/panes/background/BackGroundSheet.h"
#include "app/panes/background/BackGroundStylePage.h"
#include "app/panes/background/ViewBackGround.h"
#include "app/panes/common/ViewerPage.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "tests/view_insert/MainWindowFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

class BackgroundPaneScenario : public MainWindowScenario {
protected:
    CBackGroundSheet* Sheet()
    {
        auto* pane = dynamic_cast<CViewBackGround*>(frame.GetSidePane());
        EXPECT_NE(pane, nullptr);
        return pane ? pane->Sheet() : nullptr;
    }
    const CVxBackGround* Background() { return Card()->GetBackGround(); }
    QImage Render()
    {
        QApplication::processEvents();
        view->InvalidateAll(true);
        return view->RenderBuffer().copy();
    }
    void SaveShot(QWidget* page, const char* name)
    {
        Sheet()->setCurrentWidget(page);
        QApplication::processEvents();
        std::filesystem::create_directories(test_support::OutputFolder());
        EXPECT_TRUE(frame.GetSidePane()->grab().toImage().save(
            QString::fromStdString((test_support::OutputFolder() / name).string())));
    }
    // The thumbnail of the collection's folder "全面,横長" clicked; call
    // through ASSERT_NO_FATAL_FAILURE.
    void ChooseCollectionPicture(int32_t entry)
    {
        CViewerPage* collection = Sheet()->CollectionPage();
        Sheet()->setCurrentWidget(collection);
        ASSERT_EQ(collection->Reinitialise(), 1);
        collection->OpenLocation(cp932::FromUtf8("全面,横長"));
        ASSERT_GT(collection->Entries().size(), size_t(entry));
        collection->SelectEntry(entry);
    }
    // The adjustment page shown and its button of the id clicked.
    void ClickAdjustButton(int id)
    {
        Sheet()->setCurrentWidget(Sheet()->StylePage());
        auto* button = control_id::Find<QAbstractButton>(Sheet()->StylePage(), id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QApplication::processEvents();
    }
    // The trimming frame's bottom-right handle dragged by the offset.
    void DragTrimCorner(const QPoint& by)
    {
        CBackGroundStylePage* page = Sheet()->StylePage();
        QWidget* area = control_id::Find<QWidget>(page, CBackGroundStylePage::kPreview);
        ASSERT_NE(area, nullptr);
        const RECT f = page->Trim().frame;
        const QPoint corner(f.right, f.bottom);
        QTest::mousePress(area, Qt::LeftButton, {}, corner);
        QTest::mouseMove(area, corner + by);
        QTest::mouseRelease(area, Qt::LeftButton, {}, corner + by);
    }
    // The text typed into the rotation edit, which keeps the focus.
    QLineEdit* TypeRotation(const QString& text)
    {
        auto* edit = control_id::Find<QLineEdit>(Sheet()->StylePage(), CBackGroundStylePage::kRotation);
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }
};
