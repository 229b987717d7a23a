/*
 * Asks what to do with a design that already exists at the destination. The caller sets the verb
 * and the design name before exec; exec builds the message from them and preselects overwriting.
 * OK and "以降すべて" both record the radio choice, and differ only in whether it applies to the
 * designs that follow.
 */
#include "app/dialogs/OverWriteChkDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::string COverWriteChkDlg::MessageText(const std::string& designName, const std::string& verb)
{
    return Sjis("デザイン「") + designName + Sjis("」は") + verb + Sjis("先に既にあります。\n上書き方法を選択してください。");
}

COverWriteChkDlg::COverWriteChkDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("上書き方法"));
    auto* column = new QVBoxLayout(this);
    control_id::Set(new QLabel(this), kMessage);
    column->addWidget(control_id::Find<QLabel>(this, kMessage));
    m_overwrite = control_id::Set(new QRadioButton(QStringLiteral("上書きする"), this), kOverwrite);
    auto* leave = control_id::Set(new QRadioButton(QStringLiteral("キャンセルする"), this), kCancelCopy);
    column->addWidget(m_overwrite);
    column->addWidget(leave);
    auto* buttons = new QHBoxLayout;
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), 1);
    auto* all = control_id::Set(new QPushButton(QStringLiteral("以降すべて(&A)"), this), kAllFollowing);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(all);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(0); });
    connect(all, &QPushButton::clicked, this, [this] { Finish(1); });
}

int COverWriteChkDlg::exec()
{
    // The text is built on each run, so names set between runs show up.
    control_id::Find<QLabel>(this, kMessage)->setText(cp932::ToQString(MessageText(m_designName, m_verb)));
    // Each run starts on "overwrite" and does not carry over the previous choice.
    m_overwrite->setChecked(true);
    return QDialog::exec();
}

void COverWriteChkDlg::Finish(int32_t allFollowing)
{
    // 0 means overwrite and 1 means leave it. OK passes allFollowing 0 and "以降すべて" passes 1. A
    // dialog closed any other way leaves m_choice unchanged.
    m_choice = m_overwrite->isChecked() ? 0 : 1;
    m_allFollowing = allFollowing;
    accept();
}
