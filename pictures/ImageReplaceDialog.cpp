/*
 * Builds a modal yes/no dialog with three fit radio buttons and a check box that is disabled and
 * hidden. exec first copies m_fit and m_keepProperties into the controls. accept copies them back
 * only when はい is pressed, so after いいえ the fields still hold what the caller set. A radio's group
 * id is also its fit value, 0 to 2, so the id is what goes back into m_fit.
 */
#include "pictures/ImageReplaceDialog.h"

#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CImageReplaceDialog::CImageReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("イメージ置き換え"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("選択中ブロックのイメージを新しいイメージで置き換えますか？\n"
                                                "「いいえ」を選んだ場合は新規にイメージブロックが作成されます。"),
                                 this));
    auto* box = new QGroupBox(QStringLiteral("ブロックへの貼り付け方法"), this);
    auto* radios = new QHBoxLayout(box);
    m_fits = new QButtonGroup(this);
    const QString texts[3] = {QStringLiteral("縦フィット"), QStringLiteral("横フィット"), QStringLiteral("縦横フィット")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = control_id::Set(new QRadioButton(texts[i], box), kFitIds[i]);
        // The id i is the value m_fit stores. If no radio is checked, checkedId returns -1, and
        // accept stores that.
        m_fits->addButton(radio, i);
        radios->addWidget(radio);
    }
    column->addWidget(box);
    m_keep = control_id::Set(new QCheckBox(QStringLiteral("選択中イメージのプロパティを有効にする。"), this),
                             kKeepProperties);
    // Although it is disabled and hidden, the box still passes m_keepProperties through
    // ShowChoices and accept unchanged.
    m_keep->setEnabled(false);
    m_keep->hide();
    column->addWidget(m_keep);
    auto* buttons = new QHBoxLayout;
    auto* yes = control_id::Set(new QPushButton(QStringLiteral("はい"), this), 1);
    auto* no = control_id::Set(new QPushButton(QStringLiteral("いいえ"), this), 2);
    yes->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    column->addLayout(buttons);
    // accept is the override below, so はい stores the choices before the dialog closes with
    // QDialog's accept.
    connect(yes, &QPushButton::clicked, this, &CImageReplaceDialog::accept);
    connect(no, &QPushButton::clicked, this, &CImageReplaceDialog::reject);
}

void CImageReplaceDialog::ShowChoices()
{
    // A fit outside 0-2 has no button, so no radio is checked. Pressing はい then stores -1.
    if (QAbstractButton* radio = m_fits->button(m_fit))
        radio->setChecked(true);
    m_keep->setChecked(m_keepProperties != 0);
    m_keep->hide();
}

int CImageReplaceDialog::exec()
{
    ShowChoices();
    return QDialog::exec();
}

void CImageReplaceDialog::accept()
{
    m_fit = m_fits->checkedId();
    m_keepProperties = m_keep->isChecked() ? 1 : 0;
    QDialog::accept();
}
