/*
 * Builds the print pane and runs a print job from it. The constructor places the button and a form
 * of side, copies and cards per person, filled from the document's print and merge settings.
 * OnPrint copies the controls back into the document and checks that there are persons to print.
 * It then opens the output through the destination and prints every page for each copy through the
 * view, with a progress dialog for larger jobs. Finally it ends or aborts the output.
 */
#include "app/panes/ViewPrint.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PrintPlan.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {
constexpr uint32_t kNoPersons = 42253;       // the store is empty
constexpr uint32_t kNoPersonChosen = 42252;  // nobody marked for printing
constexpr uint32_t kCannotPrint = 42190;
// Jobs of more sheets than this show their progress.
constexpr int32_t kProgressFrom = 3;
} // namespace

CViewPrint::CViewPrint(CKadri7Doc& document, CKadri7View& view, PrintDestination destination, QWidget* parent)
    : CSidePane("CViewPrint", parent), m_doc(document), m_view(view), m_destination(std::move(destination))
{
    m_print = new QPushButton(QStringLiteral("印刷"), this);
    // Placed by fixed geometry, not a layout; the settings form sits just below it.
    m_print->setGeometry(11, 9, 102, 23);
    connect(m_print, &QPushButton::clicked, this, [this] { OnPrint(); });

    auto* settings = new QWidget(this);
    settings->move(11, 41);
    auto* form = new QFormLayout(settings);
    form->setContentsMargins(0, 0, 0, 0);
    m_side = new QComboBox(settings);
    m_side->addItems({QStringLiteral("表面"), QStringLiteral("裏面"), QStringLiteral("両面")});
    // Clamped to the three entries of the box.
    m_side->setCurrentIndex(std::clamp(m_doc.Print().printSide, 0, 2));
    form->addRow(QStringLiteral("印刷面(&S)"), m_side);
    m_copies = new QSpinBox(settings);
    m_copies->setRange(1, 999);
    form->addRow(QStringLiteral("部数(&C)"), m_copies);
    m_cardsPerPerson = new QSpinBox(settings);
    m_cardsPerPerson->setRange(1, 999);
    m_cardsPerPerson->setValue(ClampCardsPerPerson(m_doc.Merge().cardsPerPerson));
    // Cards per person applies only to a data merge of several persons.
    m_cardsPerPerson->setEnabled(m_doc.Merge().dataMerge && m_doc.Merge().severalPersons);
    form->addRow(QStringLiteral("一人分の印刷枚数(&N)"), m_cardsPerPerson);
    settings->adjustSize();
}

void CViewPrint::TakeControls()
{
    m_doc.Print().printSide = m_side->currentIndex();
    // A disabled box leaves the document's value alone. The clamp keeps the value in range before
    // it is narrowed to int16_t.
    if (m_cardsPerPerson->isEnabled())
        m_doc.Merge().cardsPerPerson = int16_t(ClampCardsPerPerson(m_cardsPerPerson->value()));
}

int32_t CViewPrint::OnPrint()
{
    // The controls are taken first, so the person check and the job both see the settings on
    // screen.
    TakeControls();
    switch (m_doc.CheckPersonsToPrint()) {
    case -1:
        message_box::Show(string_table::Load(kNoPersons), message_box::ok | message_box::iconExclamation);
        return 0;
    case 1:
        message_box::Show(string_table::Load(kNoPersonChosen), message_box::ok | message_box::iconExclamation);
        return 0;
    default: break;
    }
    PrintOutput output;
    // A missing open function, or a refusal from it, ends here with nothing printed.
    if (!m_destination.open || !m_destination.open(output))
        return 0;
    const int32_t copies = m_copies->value();
    // The expected sheet count: 2 pages times 2 copies is 4, which is over kProgressFrom, so a
    // progress dialog shows. 1 page times 3 copies is 3 and prints without one.
    const int32_t total = m_view.CountPrintPages() * copies;
    std::unique_ptr<QProgressDialog> progress;
    if (total > kProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("印刷しています…"), QStringLiteral("キャンセル"),
                                                     0, total, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    // The callback returns false to stop the job once the dialog is cancelled; without a dialog it
    // always continues.
    const int32_t drawn = m_view.PrintDocument(output, copies, [&](int32_t done, int32_t) {
        if (!progress)
            return true;
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    // A short count, from a cancel or a failure, aborts the output; the error shows only when the
    // user did not cancel.
    if (drawn != total) {
        output.Abort();
        if (!progress || !progress->wasCanceled())
            message_box::Show(string_table::Load(kCannotPrint), message_box::ok | message_box::iconStop);
        return 0;
    }
    if (!output.End()) {
        message_box::Show(string_table::Load(kCannotPrint), message_box::ok | message_box::iconStop);
        return 0;
    }
    return drawn;
}
