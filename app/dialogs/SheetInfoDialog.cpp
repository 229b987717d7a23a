/*
 * Builds six read-only single-line fields and a multi-line label box, each tagged with its control
 * id. SetRecord fills them by looking those ids up again, converting the CP932 texts that
 * SheetInfoText makes from a record.
 */
#include "app/dialogs/SheetInfoDialog.h"

#include "platform/core/Cp932.h"
#include "platform/core/EditLines.h"
#include "platform/ui/ControlId.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1;
} // namespace

CSheetInfoDialog::CSheetInfoDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("用紙情報"));
    auto* form = new QFormLayout;
    for (const auto& [id, label] : {std::pair{kGroup, "グループ"}, std::pair{kUse, "用途"}, std::pair{kMaker, "機種"},
                                    std::pair{kModel, "型番"}, std::pair{kPaperSize, "用紙サイズ"},
                                    std::pair{kSurfaces, "面付け"}}) {
        // The id tag is what SetRecord finds the field by, so the ids here and there must match.
        auto* edit = control_id::Set(new QLineEdit(this), id);
        edit->setReadOnly(true);
        edit->setMinimumWidth(240);
        form->addRow(QString::fromUtf8(label), edit);
    }
    auto* labels = control_id::Set(new QPlainTextEdit(this), kLabels);
    labels->setReadOnly(true);
    // The label lines get a fixed 80-pixel box that scrolls rather than growing the dialog.
    labels->setFixedHeight(80);
    form->addRow(QStringLiteral("名刺サイズ"), labels);
    auto* close = control_id::Set(new QPushButton(QStringLiteral("閉じる"), this), kIdOk);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { done(kIdOk); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void CSheetInfoDialog::SetRecord(const FORMDATA* record)
{
    const SheetInfoText text = SheetInfoText::Of(record);
    for (const auto& [id, value] : {std::pair{kGroup, &text.group}, std::pair{kUse, &text.use},
                                    std::pair{kMaker, &text.maker}, std::pair{kModel, &text.model},
                                    std::pair{kPaperSize, &text.paperSize}, std::pair{kSurfaces, &text.surfaces}})
        control_id::Find<QLineEdit>(this, id)->setText(cp932::ToQString(*value));
    // trimmed drops surrounding whitespace, such as a final line break after the last label line.
    control_id::Find<QPlainTextEdit>(this, kLabels)->setPlainText(cp932::LinesToQString(text.labels).trimmed());
}
