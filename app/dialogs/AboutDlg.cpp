/*
 * Builds the About box. Lines gathers three CP932 text lines from the machine profile's "UserInfo"
 * section and from the paper record. The constructor then lays those lines out as labels under the
 * application title, with an OK button below. Lines runs first, so the dialog receives only
 * finished text and never reads the profile itself.
 */
#include "app/dialogs/AboutDlg.h"

#include "paper/FormData.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

std::array<std::string, 3> CAboutDlg::Lines(const Profile& machine, const FORMDATA* paper)
{
    std::array<std::string, 3> lines;
    // A missing profile key gives the empty default, so the line then shows only its caption.
    lines[0] = Sjis("ユーザー名 : \t") + machine.GetString("UserInfo", "NAME", "");
    lines[1] = Sjis("会社名 : \t") + machine.GetString("UserInfo", "COMPANY", "");
    // With no paper, lines[2] stays an empty string, and the dialog still adds an empty label in
    // its place.
    if (paper)
        lines[2] = Sjis("用紙名 : ") + paper->CompanyName + " " + paper->ProductName;
    return lines;
}

CAboutDlg::CAboutDlg(const std::array<std::string, 3>& lines, QWidget* parent) : QDialog(parent)
{
    const QString title = QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle));
    setWindowTitle(title + QStringLiteral("のバージョン情報"));
    auto* column = new QVBoxLayout(this);
    auto* name = new QLabel(title, this);
    QFont large = name->font();
    // The title is drawn 1.6 times the default size, in bold; for example, 9 points becomes 14.4.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    name->setFont(large);
    column->addWidget(name);
    column->addWidget(new QLabel(QStringLiteral("名刺・ラベル作成ソフト（Linux版）"), this));
    column->addSpacing(12);
    // ids pairs with lines by position: user, company, then paper.
    const int ids[] = {kUserLine, kCompanyLine, kPaperLine};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The tab of a line aligns its value: shown as spacing here.
        QString text = cp932::ToQString(lines[i]);
        text.replace(QLatin1Char('\t'), QStringLiteral("  "));
        column->addWidget(control_id::Set(new QLabel(text, this), ids[i]));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK takes control id 1, the id the other dialogs here give their OK button.
    control_id::Set(buttons->button(QDialogButtonBox::Ok), 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}
