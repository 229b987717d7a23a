/*
 * Builds the outline page around a TextOutlineLogic that edits the sheet copy's outline record in
 * place. Reload points the logic at the record, and LoadControls redraws the on/off radio, rim
 * list, width controls, join and stroke check from it. Each user action calls one logic method,
 * redraws what it affects and ends with Changed. The width reaches the logic through three
 * controls (the edit, the spin arrows and the slider), all funnelled through ShowWidth and
 * OnWidthEdited. The list and width controls are hidden while the outline is off.
 */
#include "app/panes/text/TextOutlinePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/common/RadioGroup.h"
#include "app/panes/text/TextSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Rim entries: the number on the left, the width on the right and a swatch
// of the rim's colour between them.
class RimDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Six pixels taller to fit the 3-pixel inset that paint uses at top and bottom.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 6);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // Background and text follow the palette's highlight colours when the row is selected.
        painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect item = option.rect.adjusted(1, 3, -1, -3);
        // The one-based row number is drawn from the row position and is not stored in the item.
        painter->drawText(item, Qt::AlignLeft | Qt::AlignVCenter, QString::asprintf("%2d", index.row() + 1));
        const QString width = index.data(Qt::DisplayRole).toString();
        painter->drawText(item, Qt::AlignRight | Qt::AlignVCenter, width);
        const QFontMetrics metrics(option.font);
        // The swatch fills the gap between a two-digit number and a "99 %" width, measured in the
        // item's font, with gaps of 2 and 4 pixels.
        const QRect swatch(item.left() + metrics.horizontalAdvance(QStringLiteral("99")) + 2, item.top(),
                           item.width() - metrics.horizontalAdvance(QStringLiteral("99")) - 2 -
                               metrics.horizontalAdvance(QStringLiteral("99 %")) - 4,
                           item.height());
        // UserRole holds the QRgb that FillRimList stores.
        painter->fillRect(swatch, QColor::fromRgb(index.data(Qt::UserRole).toUInt()));
    }
};

QPushButton* MakeButton(const char* text, int32_t id, QWidget* parent)
{
    return control_id::Set(new QPushButton(QString::fromUtf8(text), parent), id);
}

// COLORREF keeps red in the low byte and blue in bits 16-23, so each byte is picked out
// separately.
QRgb ToRgb(COLORREF colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
} // namespace

CTextOutlinePage::CTextOutlinePage(CTextSheet& sheet)
    : m_sheet(sheet), m_list(control_id::Set(new QListWidget(this), kRimList)),
      m_add(MakeButton("追加", kAdd, this)), m_delete(MakeButton("削除", kDelete, this)),
      m_keep(MakeButton("選択以外削除", kKeepSelected, this)), m_inward(MakeButton("▲内へ", kInward, this)),
      m_outward(MakeButton("▼外へ", kOutward, this)),
      m_bar(control_id::Set(new QSlider(Qt::Horizontal, this), kWidthBar)),
      m_edit(control_id::Set(new QLineEdit(this), kWidthEdit)), m_spin(new SpinArrows(kWidthSpin, this)),
      m_colour(control_id::Set(new CColorButton(this), kColourButton)),
      m_link(control_id::Set(new QCheckBox(QString::fromUtf8("連動する"), this), kLink)),
      m_strokeOnly(control_id::Set(new QCheckBox(QString::fromUtf8("表示方法を変える"), this), kStrokeOnly))
{
    auto* layout = new QVBoxLayout(this);
    auto* onOffBox = new QGroupBox(QString::fromUtf8("フチ取り(&O)"), this);
    m_onOff = MakeRadioGroup(onOffBox, new QHBoxLayout(onOffBox),
                             {{"フチ取りを付ける", kOn}, {"フチ取りを付けない", kOff}});
    layout->addWidget(onOffBox);

    auto* rims = new QGridLayout;
    auto* listLabel = new QLabel(QString::fromUtf8("フチ取りリスト"), this);
    auto* inner = new QLabel(QString::fromUtf8("内"), this);
    auto* outer = new QLabel(QString::fromUtf8("外"), this);
    m_list->setItemDelegate(new RimDelegate(m_list));
    m_list->setMaximumHeight(150);
    rims->addWidget(listLabel, 0, 0, 1, 2);
    rims->addWidget(inner, 1, 0, Qt::AlignTop);
    rims->addWidget(outer, 2, 0, Qt::AlignBottom);
    rims->addWidget(m_list, 1, 1, 2, 1);
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_delete, m_keep, m_inward, m_outward})
        listButtons->addWidget(button);
    listButtons->addStretch(1);
    rims->addLayout(listButtons, 1, 2, 2, 1);
    layout->addLayout(rims);

    auto* widthBox = new QGroupBox(QString::fromUtf8("太さ・色"), this);
    auto* width = new QGridLayout(widthBox);
    auto* thin = new QLabel(QString::fromUtf8("細く"), widthBox);
    auto* thick = new QLabel(QString::fromUtf8("太く"), widthBox);
    auto* percent = new QLabel(QStringLiteral("%"), widthBox);
    auto* colourLabel = new QLabel(QString::fromUtf8("色"), widthBox);
    m_bar->setRange(TextOutlineLogic::kMinWidth, TextOutlineLogic::kMaxWidth);
    m_bar->setTickInterval(5);
    m_bar->setTickPosition(QSlider::TicksBelow);
    m_bar->setPageStep(5);
    m_spin->SetRange(TextOutlineLogic::kMinWidth, TextOutlineLogic::kMaxWidth);
    m_edit->setMaximumWidth(44);
    width->addWidget(thin, 0, 0);
    width->addWidget(m_bar, 0, 1);
    width->addWidget(thick, 0, 2);
    width->addWidget(m_edit, 0, 3);
    width->addWidget(m_spin, 0, 4);
    width->addWidget(percent, 0, 5);
    width->addWidget(colourLabel, 1, 0);
    width->addWidget(m_colour, 1, 1, Qt::AlignLeft);
    width->addWidget(m_link, 1, 3, 1, 3);
    layout->addWidget(widthBox);

    auto* joinBox = new QGroupBox(QString::fromUtf8("輪郭のつなぎ方"), this);
    auto* joinRow = new QHBoxLayout(joinBox);
    m_join = new QButtonGroup(this);
    const std::array<std::pair<const char*, int32_t>, 3> joins{{{"丸", kRoundJoin}, {"角", kMiterJoin}, {"斜め", kBevelJoin}}};
    for (int32_t j = 0; j < 3; ++j) {
        auto* button = MakeButton(joins[std::size_t(j)].first, joins[std::size_t(j)].second, joinBox);
        button->setCheckable(true);
        // The group id is the index 0..2 that goes to SetJoin and is matched against joinKind, not
        // the control id.
        m_join->addButton(button, j);
        joinRow->addWidget(button);
    }
    joinRow->addWidget(m_strokeOnly);
    joinRow->addStretch(1);
    layout->addWidget(joinBox);
    auto* note = new QLabel(QString::fromUtf8("※設定によっては、フチ取りの形状が思い通りにならないことがあります。"
                                              "詳細はヘルプをご覧ください。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    // ShowGroups shows or hides both groups as the outline turns on or off.
    m_listGroup = {listLabel, inner, outer, m_list, m_add, m_delete, m_keep, m_inward, m_outward, joinBox, m_link, note};
    m_widthGroup = {widthBox};

    // eventFilter catches focus leaving the edit so that typed text gets clamped and applied.
    m_edit->installEventFilter(this);
    connect(m_onOff, &QButtonGroup::idClicked, this, [this](int radio) {
        // Radio 0 switches the outline on, which selects rim 0 and raises it to 1 %.
        if (radio == 0)
            m_logic.SwitchOn();
        else
            m_logic.SwitchOff();
        LoadControls();
        Changed();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 means there is no current row, so nothing is selected.
        if (row < 0)
            return;
        // Select writes the rim's truncated width back, so a selection can change the record and
        // is reported.
        m_logic.Select(row);
        LoadControls();
        Changed();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { OnRimCommand(&TextOutlineLogic::Add); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnRimCommand(&TextOutlineLogic::Delete); });
    connect(m_keep, &QPushButton::clicked, this, [this] {
        // Keeping only the selected rim needs a confirmation first; answering No leaves the rims
        // as they are.
        if (message_box::Show(string_table::Load(own_string::kAskKeepSelectedRim), message_box::yesNo | message_box::iconQuestion) ==
            message_box::idYes)
            OnRimCommand(&TextOutlineLogic::KeepSelected);
    });
    connect(m_inward, &QPushButton::clicked, this, [this] { OnRimCommand(&TextOutlineLogic::MoveInward); });
    connect(m_outward, &QPushButton::clicked, this, [this] { OnRimCommand(&TextOutlineLogic::MoveOutward); });
    gesture_watch::WatchAll(m_edit, m_spin, m_bar);
    connect(m_edit, &QLineEdit::textEdited, this, &CTextOutlinePage::OnWidthEdited);
    connect(m_spin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        // Each arrow event steps by one from the held number, whatever the size of delta, and
        // stays within 1..50.
        ShowWidth(std::clamp(m_logic.widthNumber + (delta > 0 ? 1 : -1), TextOutlineLogic::kMinWidth,
                             TextOutlineLogic::kMaxWidth));
        OnWidthEdited();
    });
    connect(m_bar, &QSlider::valueChanged, this, [this](int position) {
        // Skips a position already held, such as one set by ShowWidth or OnWidthEdited.
        if (position == m_logic.widthNumber)
            return;
        ShowWidth(position);
        OnWidthEdited();
    });
    connect(m_colour, &QPushButton::clicked, this, [this] {
        if (!m_colour->ChooseFromPalette())
            return;
        m_logic.colour = m_colour->m_colour;
        // ApplyWidth with the unchanged number writes the new colour into the selected rim.
        m_logic.ApplyWidth(m_logic.widthNumber);
        FillRimList();
        Changed();
    });
    connect(m_link, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.linked = on;
        // Checking the box copies the selected rim's width (rim 0's when none is selected) to
        // every rim at once; unchecking only clears the flag.
        if (on && m_logic.IsOn() && m_logic.RimCount() >= 2) {
            m_logic.LinkWidths(std::max(0, m_logic.Selected()));
            FillRimList();
            Changed();
        }
    });
    connect(m_join, &QButtonGroup::idClicked, this, [this](int join) {
        if (m_logic.SetJoin(join))
            Changed();
    });
    connect(m_strokeOnly, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_logic.IsOn())
            return;
        m_logic.SetStrokeOnly(on);
        Changed();
    });
}

void CTextOutlinePage::Reload()
{
    m_logic.Load(m_sheet.Copy().style.outline);
    LoadControls();
}

void CTextOutlinePage::LoadControls()
{
    const QSignalBlocker blockRadio(m_onOff);
    m_onOff->button(m_logic.IsOn() ? 0 : 1)->setChecked(true);
    // While the outline is off the controls keep what they last showed, and ShowGroups hides them.
    if (m_logic.IsOn()) {
        FillRimList();
        ShowWidth(m_logic.widthNumber);
        m_colour->m_colour = m_logic.colour;
        m_colour->update();
        const FRAME_OUTLINE& outline = m_sheet.Copy().style.outline;
        // A joinKind with no matching button leaves the join buttons as they were.
        if (QAbstractButton* join = m_join->button(outline.joinKind))
            join->setChecked(true);
        m_strokeOnly->setChecked(outline.strokeOnly != 0);
    }
    ShowGroups();
    UpdateButtons();
}

void CTextOutlinePage::FillRimList()
{
    // Blocked so that clearing and refilling the list does not reach Select through
    // currentRowChanged.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int32_t i = 0; i < m_logic.RimCount(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(TextOutlineLogic::RimText(m_logic.Rim(i).width)), m_list);
        item->setData(Qt::UserRole, uint32_t(ToRgb(m_logic.Rim(i).color)));
    }
    // Selected() is -1 while the outline is off, which leaves no row current.
    m_list->setCurrentRow(m_logic.Selected());
}

void CTextOutlinePage::ShowGroups()
{
    for (QWidget* control : m_listGroup)
        control->setVisible(m_logic.IsOn());
    for (QWidget* control : m_widthGroup)
        control->setVisible(m_logic.IsOn());
}

void CTextOutlinePage::UpdateButtons()
{
    const TextOutlineLogic::Offered offered = m_logic.Buttons();
    m_add->setEnabled(offered.add);
    m_delete->setEnabled(offered.remove);
    m_keep->setEnabled(offered.keepSelected);
    m_inward->setEnabled(offered.inward);
    m_outward->setEnabled(offered.outward);
    m_link->setEnabled(offered.link);
    for (QWidget* control : std::initializer_list<QWidget*>{m_edit, m_spin, m_bar})
        control->setEnabled(offered.width);
}

void CTextOutlinePage::ShowWidth(int32_t number)
{
    // The slider is blocked so that setValue does not reach its valueChanged handler.
    const QSignalBlocker blockBar(m_bar), blockEdit(m_edit);
    m_bar->setValue(number);
    m_spin->SetPos(number);
    m_edit->setText(QString::number(number));
}

void CTextOutlinePage::OnWidthEdited()
{
    const std::string text = m_edit->text().toStdString();
    // An empty edit waits until focus leaves, when OnWidthLeft clamps it.
    if (text.empty())
        return;
    const int32_t number = c_number::ToInt(text);
    // widthNumber keeps the typed number even when it is out of range, while the slider and spin
    // show the held value; typing 80 moves the slider to 50 and leaves "80" in the edit.
    const int32_t held = m_logic.ApplyWidth(number);
    {
        const QSignalBlocker blockBar(m_bar);
        m_bar->setValue(held);
        m_spin->SetPos(held);
    }
    if (!m_logic.IsOn())
        return;
    // With linking on, every rim follows the selected rim's new width.
    if (m_logic.linked && m_logic.RimCount() >= 2)
        m_logic.LinkWidths(m_logic.Selected());
    FillRimList();
    Changed();
}

void CTextOutlinePage::OnWidthLeft()
{
    const int32_t before = m_logic.widthNumber;
    const int32_t held = std::clamp(c_number::ToInt(m_edit->text().toStdString()), TextOutlineLogic::kMinWidth,
                                    TextOutlineLogic::kMaxWidth);
    // Nothing is done when the clamped number is already held and the edit shows exactly that
    // number.
    if (held == before && m_edit->text() == QString::number(held))
        return;
    ShowWidth(held);
    OnWidthEdited();
}

void CTextOutlinePage::OnRimCommand(void (TextOutlineLogic::*command)())
{
    (m_logic.*command)();
    LoadControls();
    Changed();
}

bool CTextOutlinePage::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the page is visible, so focus leaving a hidden page applies no width.
    if (watched == m_edit && event->type() == QEvent::FocusOut && isVisible())
        OnWidthLeft();
    return QWidget::eventFilter(watched, event);
}

// This page reports kOutlineChange, where the frame and colour pages pass 0.
void CTextOutlinePage::Changed() { m_sheet.OnPageChanged(CTextSheet::kOutlineChange, 0); }
