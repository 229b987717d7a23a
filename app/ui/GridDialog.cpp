/*
 * Lets the user edit the grid pitch through a line edit paired with an arrow-only spin box, plus
 * OK, cancel and help buttons. The pitch lives in the GridDialogLogic member. showEvent copies the
 * pitch into the controls, and accept passes the edit's text back to the logic. The logic either
 * stores the new pitch, so the dialog closes with 1, or returns a message id that is shown while
 * the dialog stays open. The edit and spin box mirror each other through two connections, and a
 * signal blocker stops the loop.
 */
#include "app/ui/GridDialog.h"

#include "app/dialogs/HtmlHelp.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Used both as the buttons' control ids and as the results passed to done().
constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr uint32_t kHelpContextBase = 0x20000;
} // namespace

CGridDialog::CGridDialog(QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("グリッドの設定"));
    auto* label = new QLabel(QStringLiteral("グリッドの間隔(&P)"), this);
    m_edit = control_id::Set(new QLineEdit(this), kPitchEdit);
    m_edit->setMaximumWidth(48);
    label->setBuddy(m_edit);
    // The up-down: its arrows alone, writing its position into the edit.
    m_upDown = control_id::Set(new QSpinBox(this), kPitchUpDown);
    m_upDown->setRange(GridDialogLogic::kMinPitch, GridDialogLogic::kMaxPitch);
    m_upDown->setFixedWidth(18);
    // Without focus, clicking the arrows leaves the keyboard focus in the edit.
    m_upDown->setFocusPolicy(Qt::NoFocus);
    // Arrow clicks write the new position into the edit, whose text is what accept reads.
    connect(m_upDown, &QSpinBox::valueChanged, this, [this](int value) { m_edit->setText(QString::number(value)); });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Blocked so the clamped position is not written back. Typing 150 sets the spin box to 100
        // but leaves 150 in the edit for accept to refuse.
        const QSignalBlocker block(m_upDown);
        m_upDown->setValue(text.toInt());
    });

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit);
    row->addWidget(m_upDown);
    row->setSpacing(2);
    row->addWidget(new QLabel(QStringLiteral("mm"), this));
    row->addStretch();

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* ok = control_id::Set(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kIdOk);
    control_id::Set(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), kIdCancel);
    QPushButton* help =
        control_id::Set(buttons->addButton(QStringLiteral("ヘルプ"), QDialogButtonBox::HelpRole), kHelpButton);
    // As the default button, OK is triggered by Enter in the edit.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGridDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGridDialog::reject);
    // The help context is the base plus the template id: 0x20000 + 563 = 0x20233.
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setSizeGripEnabled(false);
}

void CGridDialog::LoadControls()
{
    // Blocked so the spin box, which clamps to 1-100, does not overwrite the edit. The edit then
    // shows the pitch itself, even when it lies outside that range.
    const QSignalBlocker block(m_upDown);
    m_upDown->setValue(m_logic.pitch);
    m_edit->setText(cp932::ToQString(m_logic.PitchText()));
}

void CGridDialog::showEvent(QShowEvent* event)
{
    // Reloaded on every show, so a pitch set through Logic() after construction appears.
    LoadControls();
    m_edit->setFocus();
    m_edit->selectAll();
    QDialog::showEvent(event);
}

void CGridDialog::accept()
{
    // A nonzero result is a string-table id. The dialog stays open with the focus back in the
    // edit.
    if (const uint32_t message = m_logic.Accept(cp932::FromQString(m_edit->text()))) {
        message_box::Show(string_table::Load(message), message_box::ok | message_box::iconExclamation, {}, this);
        m_edit->setFocus();
        return;
    }
    // Passing the control ids to done() makes exec return 1 for OK and 2 for cancel, not QDialog's
    // 1 and 0.
    done(kIdOk);
}

void CGridDialog::reject() { done(kIdCancel); }
