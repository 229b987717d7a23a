/*
 * A popup list of the zoom presets. The constructor builds the list and wires its selection
 * signals. showEvent runs OnInitDialog on every show, so the rows, the highlighted row, the size
 * and the position are all refreshed before the popup appears. Choosing a row ends it with kIdOk
 * and leaves the row in m_selection; Esc, a right click or a click outside end it with kIdCancel.
 */
#include "view/ViewRatioDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "view/ZoomPopupLogic.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>

namespace {
// The results handed to done.
constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr int32_t kMargin = 2;
} // namespace

CViewRatioDlg::CViewRatioDlg(QWidget* parent) : QDialog(parent, Qt::Popup)
{
    m_list = control_id::Set(new QListWidget(this), kList);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->move(kMargin, kMargin);
    // Keyboard moves change the current row and so choose it. A row of -1, or a change while
    // hidden, is ignored.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || !isVisible())
            return;
        m_selection = row;
        done(kIdOk);
    });
    // Clicking the row that is already current does not change the current row, so clicks are also
    // caught here.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_selection = m_list->row(item);
        done(kIdOk);
    });
}

CViewRatioDlg::~CViewRatioDlg() = default;

void CViewRatioDlg::OnInitDialog()
{
    // Blocking signals keeps clear and setCurrentRow from counting as a choice and closing the
    // popup.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& row : zoom_popup::RowTexts())
        m_list->addItem(cp932::ToQString(row));
    m_list->setCurrentRow(m_selection);
    const int32_t rowHeight = m_list->sizeHintForRow(0);
    const int32_t width = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 16;
    // The list is eight rows high plus 7 pixels; its width adds both frames and 16 pixels to the
    // text width.
    m_list->resize(width, 8 * rowHeight + 7);
    // The list's top is kMargin, so this is the list height plus the margin above and below.
    const int32_t height = m_list->geometry().bottom() + 1 + m_list->geometry().top();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a very large height is used, so the popup always opens below its anchor.
    const int32_t screenHeight = screen ? screen->geometry().height() : 1 << 20;
    const POINT topLeft = zoom_popup::Place(m_anchor, height, screenHeight);
    setGeometry(topLeft.x, topLeft.y, width + 2 * kMargin, height);
}

void CViewRatioDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CViewRatioDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Only reached outside the list: a right click, or a click beside the popup.
    if (event->button() == Qt::RightButton || !rect().contains(event->position().toPoint()))
        done(kIdCancel);
    else
        QDialog::mouseReleaseEvent(event);
}

void CViewRatioDlg::reject() { done(kIdCancel); }
