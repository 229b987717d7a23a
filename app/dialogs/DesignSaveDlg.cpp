/*
 * Connects the dialog's widgets to DesignSaveLogic. The name field and the list feed the logic.
 * After every change to the logic's names, the list is rebuilt from Names(), so the shown rows and
 * the logic's entries match index for index. Register closes the dialog only when the logic
 * returns 1. Delete and rename always leave the dialog open.
 */
#include "app/dialogs/DesignSaveDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CDesignSaveDlg::CDesignSaveDlg(std::vector<std::string> names, DesignSaveLogic::Saver saver, int32_t horizontal,
                               QWidget* parent)
    : QDialog(parent), m_logic(std::move(names), std::move(saver), horizontal)
{
    setWindowTitle(QStringLiteral("デザイン登録"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("デザイン名(&N)"), this);
    m_name = control_id::Set(new QLineEdit(this), kName);
    label->setBuddy(m_name);
    m_list = control_id::Set(new QListWidget(this), kList);
    auto* registerButton = control_id::Set(new QPushButton(QStringLiteral("登録(&R)"), this), kRegister);
    m_delete = control_id::Set(new QPushButton(QStringLiteral("削除(&D)"), this), kDelete);
    m_rename = control_id::Set(new QPushButton(QStringLiteral("名前の変更(&G)"), this), kRename);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kCancel);
    // Enter in the name registers and never closes the dialog by itself.
    registerButton->setDefault(true);
    cancel->setAutoDefault(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(m_list, 2, 0, 4, 1);
    grid->addWidget(registerButton, 1, 1);
    grid->addWidget(m_delete, 2, 1);
    grid->addWidget(m_rename, 3, 1);
    grid->addWidget(cancel, 4, 1, Qt::AlignTop);
    grid->setRowStretch(5, 1);
    connect(registerButton, &QPushButton::clicked, this, &CDesignSaveDlg::OnRegister);
    connect(m_delete, &QPushButton::clicked, this, &CDesignSaveDlg::OnDelete);
    connect(m_rename, &QPushButton::clicked, this, &CDesignSaveDlg::OnRename);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &CDesignSaveDlg::OnSelectionChanged);
    // Starting with row -1 means nothing is selected, so delete and rename begin disabled.
    FillList(-1);
}

void CDesignSaveDlg::FillList(int32_t selection)
{
    // The blocker stops clear and setCurrentRow from firing currentRowChanged. That signal would
    // otherwise copy an entry's name over whatever the user typed while the list is rebuilt.
    // Because the signal is blocked, the buttons are updated directly below instead.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& name : m_logic.Names())
        m_list->addItem(cp932::ToQString(name));
    m_list->setCurrentRow(selection);
    UpdateButtons();
}

void CDesignSaveDlg::UpdateButtons()
{
    const bool selected = m_list->currentRow() >= 0;
    m_delete->setEnabled(selected);
    m_rename->setEnabled(selected);
}

void CDesignSaveDlg::OnSelectionChanged()
{
    // Selecting an entry copies its name into the field. Register then offers to overwrite that
    // design, and rename starts from its current name.
    if (QListWidgetItem* item = m_list->currentItem())
        m_name->setText(item->text());
    UpdateButtons();
}

void CDesignSaveDlg::RefuseName()
{
    // A refused name stays in the field, selected and focused, so the user can type over it at
    // once.
    m_name->selectAll();
    m_name->setFocus();
}

void CDesignSaveDlg::OnRegister()
{
    // Register returns 0 for a refused name or a declined overwrite, and the dialog stays open. It
    // returns 1 after a save, and also after a reported save failure; both cases close the dialog.
    if (!m_logic.Register(cp932::FromQString(m_name->text()))) {
        RefuseName();
        return;
    }
    accept();
}

void CDesignSaveDlg::OnDelete()
{
    const int32_t row = m_list->currentRow();
    if (!m_logic.Delete(row))
        return;
    // The entry below takes the place; after the last one the one above.
    const int32_t count = int32_t(m_logic.Names().size());
    // Count is taken after the delete. Deleting row 2 of 5 leaves 4 names and selects row 2.
    // Deleting row 4 of 5 leaves 4 names and selects row 3. Deleting the only entry leaves 0 names
    // and selects -1, which clears the field.
    const int32_t selection = row < count ? row : count - 1;
    FillList(selection);
    m_name->setText(selection >= 0 ? m_list->item(selection)->text() : QString());
}

void CDesignSaveDlg::OnRename()
{
    const int32_t row = m_list->currentRow();
    // With no row selected there is nothing to rename. The button is disabled then, but the method
    // is public and can still be called.
    if (row < 0)
        return;
    if (!m_logic.Rename(row, cp932::FromQString(m_name->text()))) {
        RefuseName();
        return;
    }
    // The renamed entry keeps its row and so stays selected.
    FillList(row);
}
