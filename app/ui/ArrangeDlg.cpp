/*
 * Builds the alignment dialog from two groups of four radio buttons, a preview widget and
 * OK/Cancel/Help buttons. The button index within each group is the choice number kept in the
 * public horizontal and vertical fields. A click in either group copies both checked ids into
 * those fields and repaints the preview. paintEvent reads the fields through its dialog reference
 * and places the shapes with ArrangePreviewOffsets. accept reads the groups once more, and turns
 * OK with both choices at 3 into a rejection.
 */
#include "app/ui/ArrangeDlg.h"

#include "app/dialogs/HtmlHelp.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// For choices 0, 1 and 2 every shape gets the same offset, -u, 0 or +u, so the shapes line up on
// that axis. Any other value uses the scattered pattern. Example: horizontal 3, vertical 0, u 20,
// v 15 gives dx {20, -20, 0} and dy {-15, -15, -15}.
ArrangeOffsets ArrangePreviewOffsets(int horizontal, int vertical, int u, int v)
{
    ArrangeOffsets offsets;
    // With no choice the shapes lie scattered.
    static constexpr std::array<int, 3> scatteredX{1, -1, 0}, scatteredY{0, -1, 1};
    for (int i = 0; i < 3; ++i) {
        offsets.dx[i] = horizontal == 0 ? -u : horizontal == 1 ? 0 : horizontal == 2 ? u : scatteredX[i] * u;
        offsets.dy[i] = vertical == 0 ? -v : vertical == 1 ? 0 : vertical == 2 ? v : scatteredY[i] * v;
    }
    return offsets;
}

namespace {

constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr uint32_t kHelpContextBase = 0x20000;

// The preview frame: three shapes in the dialog's current choices.
class ArrangePreview : public QWidget {
public:
    ArrangePreview(const CArrangeDlg& dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog)
    {
        setMinimumSize(120, 90);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The area inside the one-pixel grey frame.
        const QRect area = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.fillRect(area, Qt::white);
        // The base box is the area less a fifth on every side. Offsets of a sixth therefore keep
        // every shape inside the white area. Example: with the area 120 wide, the base spans x 24
        // to 96, and u 20 moves it to 4–76 or 44–116.
        const QRect base = area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5, -area.height() / 5);
        const ArrangeOffsets offsets =
            ArrangePreviewOffsets(m_dialog.horizontal, m_dialog.vertical, area.width() / 6, area.height() / 6);
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0, 255, 255));
        painter.drawRect(base.translated(offsets.dx[0], offsets.dy[0]));
        painter.setBrush(QColor(255, 0, 0));
        painter.drawEllipse(base.translated(offsets.dx[1], offsets.dy[1]));
        const QRect t = base.translated(offsets.dx[2], offsets.dy[2]);
        // The apex is at the top centre of the shifted box, and the base runs along its bottom
        // edge.
        const QPoint triangle[] = {QPoint(t.center().x(), t.top()), t.bottomLeft(), t.bottomRight()};
        painter.setBrush(QColor(255, 255, 0));
        painter.drawPolygon(triangle, 3);
    }

private:
    const CArrangeDlg& m_dialog;
};

// Adds four radio buttons to box, each with its control id. Each is registered in the group under
// its index 0–3, so checkedId() returns the choice number. Only the button at checked starts
// checked, and a value outside 0–3 leaves all four unchecked. The group belongs to the dialog and
// the buttons to the box.
QButtonGroup* AddChoices(QWidget* dialog, QGroupBox* box, const std::array<const char*, 4>& texts,
                         const std::array<int32_t, 4>& ids, int checked)
{
    auto* group = new QButtonGroup(dialog);
    auto* layout = new QHBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        auto* button = control_id::Set(new QRadioButton(QString::fromUtf8(texts[i]), box), ids[i]);
        button->setChecked(i == checked);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

} // namespace

CArrangeDlg::CArrangeDlg(const QString& caption, QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    setWindowTitle(caption);
    auto* horizontalBox = new QGroupBox(QStringLiteral("水平方向(&Y)"), this);
    auto* verticalBox = new QGroupBox(QStringLiteral("垂直方向(&T)"), this);
    // During construction the fields still hold their default of 3, so the "なし" buttons start
    // checked.
    m_horizontal = AddChoices(this, horizontalBox, {"左端", "中央", "右端", "なし"}, kHorizontalIds, horizontal);
    m_vertical = AddChoices(this, verticalBox, {"上端", "中央", "下端", "なし"}, kVerticalIds, vertical);
    // The preview keeps a reference to this dialog and reads horizontal and vertical each time it
    // paints.
    m_preview = control_id::Set(static_cast<QWidget*>(new ArrangePreview(*this, this)), kPreview);
    // Both fields are reread on a click in either group, so they always match the two groups
    // together.
    const auto follow = [this] {
        horizontal = m_horizontal->checkedId();
        vertical = m_vertical->checkedId();
        m_preview->update();
    };
    connect(m_horizontal, &QButtonGroup::idClicked, this, follow);
    connect(m_vertical, &QButtonGroup::idClicked, this, follow);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = control_id::Set(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kIdOk);
    control_id::Set(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), kIdCancel);
    QPushButton* help =
        control_id::Set(buttons->addButton(QStringLiteral("ヘルプ"), QDialogButtonBox::HelpRole), kHelpButton);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CArrangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CArrangeDlg::reject);
    // The help topic is the template id offset by kHelpContextBase.
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); });

    auto* choices = new QVBoxLayout;
    choices->addWidget(horizontalBox);
    choices->addWidget(verticalBox);
    auto* top = new QHBoxLayout(this);
    top->addLayout(choices);
    // Stretch factor 1 gives any extra width to the preview.
    top->addWidget(m_preview, 1);
    top->addWidget(buttons);
}

// Reads the groups again, because idClicked fires only on user clicks. Both choices at 3 leave
// nothing to align, so OK closes the dialog as rejected and the caller sees the Cancel result.
void CArrangeDlg::accept()
{
    horizontal = m_horizontal->checkedId();
    vertical = m_vertical->checkedId();
    if (horizontal == 3 && vertical == 3) {
        reject();
        return;
    }
    QDialog::accept();
}
