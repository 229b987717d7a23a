#pragma once
// A new document on the default paper with its editing view on the first
// card: what the print tests lay their objects on.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "view/Kadri7View.h"

#include <memory>

class DefaultPaperCard {
public:
    DefaultPaperCard()
    {
        int32_t orientation = 0;
        m_paperChosen = ChooseDefaultPaper(doc.Paper(), orientation);
        doc.ResetCards(0);
        view = std::make_unique<CKadri7View>(doc, nullptr, Profile::User());
        view->ResetToFirstCard(0);
    }
    // The first card; null when the default paper could not be chosen.
    CVxPartsPage* Card() const { return m_paperChosen ? view->GetCurrentCard() : nullptr; }

    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;

private:
    bool m_paperChosen = false;
};
