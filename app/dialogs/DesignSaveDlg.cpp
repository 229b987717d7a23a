#include "app/dialogs/DesignSaveDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CDesignSaveDlg::CDesignSaveDlg(std::vector<std::string> names, DesignSaveLogic::Saver saver, QWidget* parent)
    : QDialog(parent), m_logic(std::move(names), std::move(saver))
{
    setWindowTitle(QStringLiteral("デザイン登録"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("デザイン名(&N)"), this);
    m_name = control_id::Set(new QLineEdit(this), kName);
    label->setBuddy(m_name);
    m_list = control_id::Set(new QListWidget(this), kList);
    for (const std::string& name : m_logic.Names())
        m_list->addItem(cp932::ToQString(name));
    auto* registerButton = control_id::Set(new QPushButton(QStringLiteral("登録(&R)"), this), kRegister);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kCancel);
    registerButton->setDefault(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(m_list, 2, 0, 3, 1);
    grid->addWidget(registerButton, 1, 1);
    grid->addWidget(cancel, 2, 1, Qt::AlignTop);
    connect(registerButton, &QPushButton::clicked, this, &CDesignSaveDlg::OnRegister);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &CDesignSaveDlg::OnSelectionChanged);
}

void CDesignSaveDlg::OnSelectionChanged()
{
    if (QListWidgetItem* item = m_list->currentItem())
        m_name->setText(item->text());
}

void CDesignSaveDlg::OnRegister()
{
    if (!m_logic.Register(cp932::FromQString(m_name->text()))) {
        m_name->selectAll();
        m_name->setFocus();
        return;
    }
    accept();
}
