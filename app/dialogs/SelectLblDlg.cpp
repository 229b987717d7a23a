/*
 * Lays out the label picker and keeps a LabelPick, rebuilt by each DoModal from the caller's
 * flags, as the source of the preview's fills. The buttons and label clicks change the pick and
 * redraw it, and the flags are written back only after OK.
 */
#include "app/dialogs/SelectLblDlg.h"

#include "app/dialogs/LabelSheetPreview.h"
#include "app/document/Kadri7Doc.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1, kIdCancel = 2;

QString Text(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }
} // namespace

CSelectLblDlg::CSelectLblDlg(QWidget* parent) : QDialog(parent), m_preview(new LabelSheetPreview(this))
{
    setWindowTitle(Text(own_string::kLabelPickerCaption));
    m_preview->setFixedSize(300, 300);
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kIdCancel);
    auto* all = control_id::Set(new QPushButton(QStringLiteral("全て選択(&A)"), this), kChooseAllId);
    auto* none = control_id::Set(new QPushButton(QStringLiteral("選択解除(&F)"), this), kClearAllId);
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ok, cancel, all, none})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_preview);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(own_string::kLabelPickerPrompt), this));
    layout->addLayout(row);

    connect(ok, &QPushButton::clicked, this, [this] { done(kIdOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kIdCancel); });
    connect(all, &QPushButton::clicked, this, [this] {
        // m_pick is empty until DoModal runs, so these buttons do nothing before then.
        if (m_pick)
            m_pick->ChooseAll(true), ShowChoice();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        if (m_pick)
            m_pick->ChooseAll(false), ShowChoice();
    });
    connect(m_preview, &LabelSheetPreview::LabelPressed, this, [this](QPoint point) {
        // A click counts only with a document, and the preview is redrawn only when Toggle accepts
        // the label under the point.
        if (m_pick && document && m_pick->Toggle(m_preview->LabelAt(point)))
            ShowChoice();
    });
}

// Callers check m_pick first; it must hold a value here.
void CSelectLblDlg::ShowChoice() { m_preview->SetLabelFills(m_pick->Fills(LabelSheetPreview::kNoFill)); }

int32_t CSelectLblDlg::DoModal()
{
    // Without a document, the pick is built as for plain paper and the preview gets no sheet.
    const bool plain = !document || document->Paper().IsPlain();
    m_pick.emplace(flags, plain);
    m_preview->SetSheet(document ? &document->Paper() : nullptr, side, background);
    ShowChoice();
    // Any run result other than 1, such as closing the window, counts as cancel (2).
    const int32_t result = modal_dialog::Run(*this) == kIdOk ? kIdOk : kIdCancel;
    if (result == kIdOk)
        flags = m_pick->Flags();
    return result;
}
