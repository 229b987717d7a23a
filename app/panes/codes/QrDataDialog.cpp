/*
 * Builds the QR sheet's data page from two radio rows and a grid of labels and edits, and keeps
 * its controls in step with a QrDataPageState. Refresh loads the sheet's settings and data into
 * the state and then into the edits of the current kind. Store reads those edits back into the
 * state and on into the sheet's records. Radio clicks first Store the typed texts, let the state
 * decide the new family or kind, write it into the sheet and end with the sheet's OnPageChanged.
 * Updates the page makes itself run under m_updating, so the handlers they reach return early.
 */
#include "app/panes/codes/QrDataDialog.h"

#include "app/panes/codes/QrCodeSheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/core/Cp932.h"
#include "platform/core/EditLines.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr const char* kFamilyTexts[] = {"DoCoMo", "ソフトバンク(ａｕ)", "汎用"};
constexpr const char* kKindTexts[] = {"アドレス帳登録", "メール連携", "ブックマーク", "テキスト文書"};
} // namespace

CQrDataDialog::CQrDataDialog(CQrCodeSheet& sheet) : m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    // Each radio's button id is its index, so idClicked hands OnFamily or OnKind the index, which
    // the state compares with its family and kind values; the texts array must hold at least as
    // many entries as there are radios.
    const auto radioGroup = [&](const char* title, auto& radios, const auto& ids, const char* const* texts,
                                auto handler) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (std::size_t i = 0; i < radios.size(); ++i) {
            radios[i] = control_id::Set(new QRadioButton(QString::fromUtf8(texts[i]), box), ids[i]);
            group->addButton(radios[i], int(i));
            row->addWidget(radios[i]);
        }
        connect(group, &QButtonGroup::idClicked, this, handler);
        layout->addWidget(box);
    };
    radioGroup("QRコードの用途", m_families, kFamilyIds, kFamilyTexts, [this](int id) { OnFamily(id); });
    radioGroup("機能", m_kinds, kKindIds, kKindTexts, [this](int id) { OnKind(id); });

    auto* grid = new QGridLayout;
    for (std::size_t row = 0; row < m_labels.size(); ++row) {
        m_labels[row] = control_id::Set(new QLabel(this), kLabelIds[row]);
        grid->addWidget(m_labels[row], int(row), 0);
    }
    // All three kinds' line edits go into the same grid cells, slot i in row i of column 1,
    // stacked over each other; Layout makes only one kind's edits visible, so a cell never shows
    // two at once.
    const auto makeEdits = [&](auto& edits, const auto& ids) {
        for (std::size_t i = 0; i < edits.size(); ++i) {
            edits[i] = control_id::Set(new QLineEdit(this), ids[i]);
            grid->addWidget(edits[i], int(i), 1);
            gesture_watch::Watch(edits[i]);
            connect(edits[i], &QLineEdit::textEdited, this, &CQrDataDialog::OnEdited);
        }
    };
    makeEdits(m_contact, kContactIds);
    makeEdits(m_mail, kMailIds);
    makeEdits(m_bookmark, kBookmarkIds);
    m_text = control_id::Set(new QPlainTextEdit(this), kTextId);
    // The plain-text edit spans every label row of column 1, lying over the line edits, and serves
    // as the text kind's single slot.
    grid->addWidget(m_text, 0, 1, int(m_labels.size()), 1);
    // Unlike textEdited on the line edits, textChanged also fires on setPlainText in Refresh, so
    // the m_updating check keeps a reload from being reported as an edit.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_updating)
            OnEdited();
    });
    layout->addLayout(grid);
    layout->addStretch(1);
}

// The counts returned, 7, 3, 2 and 1, match kSlotCount in the state, so a slot index is valid for
// both; any kind beyond bookmark, qrText included, maps to the text edit.
std::vector<QWidget*> CQrDataDialog::EditsOf(int32_t kind) const
{
    switch (kind) {
    case qrContact: return {m_contact.begin(), m_contact.end()};
    case qrMail: return {m_mail.begin(), m_mail.end()};
    case qrBookmark: return {m_bookmark.begin(), m_bookmark.end()};
    default: return {m_text};
    }
}

std::string CQrDataDialog::TextOf(QWidget* edit) const
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return cp932::FromQString(line->text());
    // Any widget that is not a line edit is taken as the plain-text edit, which holds for every
    // widget EditsOf returns.
    return cp932::LinesFromQString(static_cast<QPlainTextEdit*>(edit)->toPlainText());
}

void CQrDataDialog::Refresh()
{
    m_updating = true;
    m_state.Load(m_sheet.Settings(), m_sheet.Data());
    const std::vector<QWidget*> edits = EditsOf(m_state.kind);
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const QString text = cp932::ToQString(m_state.texts[i]);
        if (auto* line = qobject_cast<QLineEdit*>(edits[i]))
            line->setText(text);
        else
            static_cast<QPlainTextEdit*>(edits[i])->setPlainText(cp932::LinesToQString(m_state.texts[i]));
    }
    // Layout only hides or shows edits, so this enabled state of the contact edits holds until the
    // next Refresh.
    const bool editable = !m_sheet.IsPersonQr() && !m_sheet.IsPictureFrame();
    for (QLineEdit* edit : m_contact)
        edit->setEnabled(editable);
    m_updating = false;
    Layout();
}

// Reads the edits of m_state.kind, so it must run before the state's kind changes; both radio
// handlers call it first.
void CQrDataDialog::Store()
{
    const std::vector<QWidget*> edits = EditsOf(m_state.kind);
    for (std::size_t i = 0; i < edits.size(); ++i)
        m_state.SetSlot(i, TextOf(edits[i]));
    m_state.Store(m_sheet.Settings(), m_sheet.Data());
}

void CQrDataDialog::Layout()
{
    m_updating = true;
    const bool personQr = m_sheet.IsPersonQr();
    for (std::size_t i = 0; i < m_families.size(); ++i) {
        m_families[i]->setChecked(int32_t(i) == m_state.family);
        m_families[i]->setEnabled(!personQr);
    }
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        m_kinds[i]->setChecked(int32_t(i) == m_state.kind);
        m_kinds[i]->setEnabled(m_state.KindRadiosEnabled(personQr));
    }
    const std::array<std::string, QrDataPageState::kSlots> labels = m_state.Labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        m_labels[i]->setText(QString::fromUtf8(labels[i]));
    for (int32_t kind = qrContact; kind <= qrText; ++kind) {
        const std::vector<QWidget*> edits = EditsOf(kind);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            // With a person's QR code only the contact edits show, disabled.
            const bool shown = personQr ? kind == qrContact
                                        : kind == m_state.kind && int32_t(i) < m_state.ShownSlots();
            edits[i]->setVisible(shown);
        }
    }
    m_updating = false;
}

void CQrDataDialog::OnFamily(int32_t family)
{
    if (m_updating)
        return;
    // The kind is kept to see whether the family switch moved it. Family and kind go into the
    // sheet before Refresh, because Refresh reloads the state from the sheet and would restore the
    // old values. E.g. Docomo to 汎用 with the contact kind gives the text kind, and the text edit
    // is refilled; without a kind change, Layout alone relabels.
    Store();
    const int32_t kind = m_state.kind;
    if (m_state.ChooseFamily(family)) {
        m_sheet.Settings().phoneBookForm = m_state.family;
        if (kind != m_state.kind) {
            m_sheet.Data().kind = m_state.kind;
            Refresh();
        }
    }
    Layout();
    m_sheet.OnPageChanged(0, 0);
}

void CQrDataDialog::OnKind(int32_t kind)
{
    if (m_updating)
        return;
    // ChooseKind refuses every change under the 汎用 family; the kind goes into the sheet before
    // Refresh for the same reason as in OnFamily.
    Store();
    if (m_state.ChooseKind(kind)) {
        m_sheet.Data().kind = m_state.kind;
        // The new kind's edits show its texts of the record.
        Refresh();
    }
    m_sheet.OnPageChanged(0, 0);
    Layout();
}

void CQrDataDialog::OnEdited()
{
    if (m_updating)
        return;
    // Only reports the change; typed text reaches the state and the records only through Store.
    m_sheet.OnPageChanged(0, 0);
}

bool CQrDataDialog::IsEditFocused() const
{
    // Only the seven contact edits are checked; focus in the mail, bookmark or text edits answers
    // false.
    for (const QLineEdit* edit : m_contact)
        if (edit->hasFocus())
            return true;
    return false;
}
