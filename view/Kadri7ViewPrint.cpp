// Printing of the editing view: the job's plan (sheets, persons per label)
// and the print loop over an open output.
#include "app/print/PrintCommandRules.h"
#include "app/print/PrintJob.h"
#include "framework/parts/PartsPage.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <algorithm>

PrintPlan CKadri7View::MakePrintPlan() const
{
    const MergeSettings& merge = m_doc.Merge();
    PrintPlanInput in;
    in.dataMerge = merge.dataMerge != 0;
    in.chosenOnly = merge.selectedOnly != 0;
    in.severalCards = merge.countPerPerson != 0;
    // One person fills the whole sheet unless the document merges several.
    in.cardsPerPerson = merge.severalPersons ? merge.cardsPerPerson : m_doc.Paper().GetLabelCount();
    in.alternateSides = m_doc.Print().printSide == 2;
    in.labelPrinted = m_doc.PrintFlags();
    in.labelPrinted.resize(std::size_t(std::max(m_doc.Paper().GetLabelCount(), 0)), 1u);
    if (m_persons) {
        const int32_t count = m_persons->GetCount();
        in.chosen.reserve(std::size_t(std::max(count, 0)));
        for (int32_t i = 0; i < count; ++i)
            in.chosen.push_back(m_persons->IsChosen(i));
    }
    return PrintPlan(std::move(in));
}

int32_t CKadri7View::CountPrintPages()
{
    return m_printPlan ? m_printPlan->CountPrintPages() : MakePrintPlan().CountPrintPages();
}

int32_t CKadri7View::GetPersonIndexForLabel(int32_t sheet, int32_t label)
{
    // The screen, the saved preview and the print give each label the same
    // person: the chosen persons, so many cards each, as the job prints them.
    if (m_printPlan)
        return m_printPlan->GetPersonIndexForLabel(sheet, label);
    if (m_screenPlan)
        return m_screenPlan->GetPersonIndexForLabel(sheet, label);
    return MakePrintPlan().GetPersonIndexForLabel(sheet, label);
}

int32_t CKadri7View::PrintDocument(PrintOutput& output, int32_t copies,
                                   const std::function<bool(int32_t done, int32_t total)>& progress)
{
    const PrintOffsetGuard offset(m_doc);
    m_printPlan = MakePrintPlan();
    struct PlanEnd {
        std::optional<PrintPlan>& plan;
        ~PlanEnd() { plan.reset(); }
    } planEnd{m_printPlan};
    const PrintJobHooks hooks{[this](int32_t front) {
                                  m_front = front;
                                  m_card = m_doc.SwitchSide(m_front, m_card);
                              },
                              progress};
    const int32_t drawn = RunPrintJob(m_renderer, m_doc, *this, output, copies, hooks);
    InvalidateAll(true);
    return drawn;
}

int32_t CKadri7View::CheckPrinterPaper(const PrinterPaperFacts& printer)
{
    constexpr uint32_t kPaperMayDiffer = 42188;
    if (!m_paperCheck || PrinterPaperMatches(printer, PaperFactsOf(m_doc)))
        return 1;
    return message_box::Show(string_table::Load(kPaperMayDiffer), message_box::yesNo | message_box::iconQuestion) ==
                   message_box::idYes
               ? 1
               : 0;
}
