// CKadri7View's paper command: a new paper for the open document.
#include "view/Kadri7View.h"

#include "view/MainWindowServices.h"
#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "paper/SelectFormLogic.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "platform/ui/MessageBox.h"
#include "view/PaperChange.h"

// Fills the paper dialog from the document's current paper, orientation, same-design flag and
// persons choice, and also keeps those values in choice.document. Nothing changes when there is no
// frame, when the dialog is left, or when the question PaperChange builds from the chosen values
// gets any answer but Yes.
void CKadri7View::ChangePaper()
{
    SelectFormLogic choice(Profile::User());
    choice.selectGiven = 1;
    choice.work.CopyFrom(m_doc.Paper());
    choice.orientationFlag = m_doc.GetHorizontal();
    choice.sameDesignFlag = m_doc.GetOneCardPerBlock();
    choice.personsChoice = m_doc.Merge().severalPersons;
    // The persons choice is locked when data merge is off.
    choice.personsLocked = m_doc.Merge().dataMerge == 0 ? 1 : 0;
    choice.document = PaperDocumentChoices{m_doc.GetHorizontal(), m_doc.GetOneCardPerBlock(), m_doc.Merge().severalPersons};
    if (!m_frame || !m_frame->ChoosePaper(choice, this))
        return;
    PaperChange change(m_doc, {choice.work, choice.orientationFlag, choice.sameDesignFlag, choice.personsChoice});
    if (message_box::Show(change.Question(), message_box::yesNo | message_box::iconQuestion, {}, this) !=
        message_box::idYes)
        return;
    change.Apply();
    ShowChangedPaper();
}

void CKadri7View::ShowChangedPaper()
{
    // m_card is cleared before SwitchSide so the view holds no card while the sides change;
    // afterwards it shows the front's first card, and plain paper leaves the sheet view.
    m_card = nullptr;
    m_front = 1;
    m_doc.SwitchSide(1, nullptr);
    m_card = m_doc.GetCard(1, 0);
    m_cardIndex = 0;
    if (m_doc.Paper().IsPlain())
        m_sheetView = 0;
    UpdateScrollSizes(true, nullptr);
    LoadDeskColour(m_front);
    if (m_frame) {
        m_frame->SetSideButtonImage(m_front);
        m_frame->SetSheetButtonImage(m_sheetView);
        // A print or background pane that was shown is shown again; otherwise the sheet view
        // brings up its own pane.
        if (m_frame->IsSidePaneOf(cmd::kPrint, 0))
            m_frame->ShowPrintPane();
        else if (m_frame->IsSidePaneOf(cmd::kBackground, 0))
            m_frame->ShowBackgroundPane();
        else if (m_sheetView)
            m_frame->ShowSheetPane();
    }
    if (DocumentAppServices* app = m_doc.GetAppServices())
        app->SetupPrinterForDocument(m_doc);
    AfterPaperChange();
    m_doc.UpdateAllViews(0, nullptr);
    InvalidateAll(true);
    UpdateModeStatusText();
}

void CKadri7View::AfterPaperChange()
{
    // Every card was replaced: the undo history (of cards that are gone)
    // is dropped. The "card contents replaced" notification goes out here too.
    ClearHistory();
}
