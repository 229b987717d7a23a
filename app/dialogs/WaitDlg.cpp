/*
 * A modeless wait window with one text line, shown at once by its constructor and centred on its
 * parent.
 */
#include "app/dialogs/WaitDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QLabel>
#include <QVBoxLayout>

CWaitDlg::CWaitDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("しばらくおまちください"));
    auto* column = new QVBoxLayout(this);
    m_text = control_id::Set(new QLabel(this), kText);
    m_text->setMinimumWidth(260);
    column->addWidget(m_text);
    setModal(false);
    show();
    if (parent)
        move(parent->geometry().center() - rect().center());
}

void CWaitDlg::SetText(const std::string& text)
{
    m_text->setText(cp932::ToQString(text));
    // repaint draws at once rather than queuing, so the text appears while the caller stays busy.
    m_text->repaint();
}
