#pragma once
// The main window offscreen on a new document of the default paper, showing
// its first card: where the view and side-pane tests start.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "view/Kadri7View.h"

#include <gtest/gtest.h>

class MainWindowOnPaper : public testing::Test {
protected:
    // Shows the window at the size with the document; call through
    // ASSERT_NO_FATAL_FAILURE.
    void OpenWindow(int width, int height)
    {
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        frame.resize(width, height);
        frame.show();
        frame.ShowDocument(doc);
        view = frame.GetKadriView();
        ASSERT_NE(view, nullptr);
        card = view->GetCurrentCard();
        ASSERT_NE(card, nullptr);
    }

    // The window goes before the document it shows.
    CKadri7Doc doc;
    CMainFrame frame;
    CKadri7View* view = nullptr;
    CVxPartsPage* card = nullptr;
};
