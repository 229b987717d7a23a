/*
 * Builds a modal dialog with one tab holding the position page, plus OK and Cancel buttons tagged
 * with ids 1 and 2. Accept asks the page's OnKillActive first and closes with id 1 only when it
 * agrees. Reject always closes with id 2, so the result is 1 or 2, not QDialog's
 * Accepted/Rejected.
 */
#include "view/PositionSheet.h"

#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1, kIdCancel = 2;
} // namespace

CPositionSheet::CPositionSheet(const QString& caption, QWidget* parent)
    : QDialog(parent), m_page(new CPositionPage(this))
{
    setWindowTitle(caption);
    auto* tabs = new QTabWidget(this);
    // The tab caption is the page's window title as it stands when the sheet is constructed.
    tabs->addTab(m_page, m_page->windowTitle());
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* ok = control_id::Set(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kIdOk);
    control_id::Set(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), kIdCancel);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPositionSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPositionSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void CPositionSheet::accept()
{
    // When the page refuses to be left, nothing is called and the dialog stays open, showing the
    // page's message.
    if (m_page->OnKillActive())
        done(kIdOk);
}

// Uses done(2) rather than QDialog::reject, so the result is 2, not Rejected (0).
void CPositionSheet::reject() { done(kIdCancel); }
