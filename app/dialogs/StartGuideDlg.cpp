/*
 * Shows the start guide as a fixed-size window painted from shell pictures: the background, then
 * each area's picture as StartGuideModel chooses it. Mouse moves, arrow keys and clicks go to the
 * model, which tracks the hot area. The dialog repaints just the rectangles of the old and new hot
 * areas, and turns the model's outcome into accept, reject or the help topic. Enter acts on key
 * press, while Space and the arrows act on key release.
 */
#include "app/dialogs/StartGuideDlg.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/ShellPictures.h"
#include "platform/ui/ControlId.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

CStartGuideDlg::CStartGuideDlg(int32_t openFileMode, std::filesystem::path helpFile, QWidget* parent)
    : QDialog(parent), m_model(openFileMode), m_helpFile(std::move(helpFile))
{
    setWindowTitle(QStringLiteral("名刺作成方法選択"));
    // Makes all the guide pictures up front, before the first paint needs them.
    PreparePictures();
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->hide();
    // The window takes exactly the background picture's size; the centring below uses rect(), so
    // it must come after this.
    setFixedSize(shell_picture::Get(StartGuideModel::kBackgroundPicture).size());
    setMouseTracking(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CStartGuideDlg::PreparePictures()
{
    shell_picture::Get(StartGuideModel::kBackgroundPicture);
    shell_picture::Get(StartGuideModel::kOpenFileDisabledPicture);
    for (const StartGuideModel::Area& area : StartGuideModel::Areas()) {
        shell_picture::Get(area.normal);
        shell_picture::Get(area.highlighted);
    }
}

void CStartGuideDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, shell_picture::Get(StartGuideModel::kBackgroundPicture));
    for (int32_t area = 0; area < StartGuideModel::kAreaCount; ++area)
        painter.drawPixmap(StartGuideModel::Areas()[std::size_t(area)].rect.topLeft(),
                           shell_picture::Get(m_model.PictureOf(area)));
}

void CStartGuideDlg::UpdateArea(int32_t area)
{
    // A negative area means there is no hot area, so there is nothing to repaint.
    if (area >= 0)
        update(StartGuideModel::Areas()[std::size_t(area)].rect);
}

void CStartGuideDlg::Step(int32_t direction)
{
    // Keeps the hot area from before the step, so both it and the new one can be repainted when
    // the model reports a change.
    const int32_t previous = m_model.HotArea();
    if (m_model.Step(direction)) {
        UpdateArea(previous);
        UpdateArea(m_model.HotArea());
    }
}

void CStartGuideDlg::mouseMoveEvent(QMouseEvent* event)
{
    // MoveTo gives the area that was hot before; repainting happens only when that value is 0 or
    // more.
    const int32_t previous = m_model.MoveTo(event->position().toPoint());
    if (previous >= 0) {
        UpdateArea(previous);
        UpdateArea(m_model.HotArea());
    }
}

void CStartGuideDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Apply(m_model.ClickAt(event->position().toPoint()));
}

void CStartGuideDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        ShowHtmlHelp(m_helpFile, kHelpContext, this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Apply(m_model.ChooseHot());
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CStartGuideDlg::keyReleaseEvent(QKeyEvent* event)
{
    // Holding Space sends repeated releases; only the real release chooses the hot area.
    if (event->isAutoRepeat() && event->key() == Qt::Key_Space)
        return;
    switch (event->key()) {
    case Qt::Key_Space:
        Apply(m_model.ChooseHot());
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        Step(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Step(1);
        return;
    default:
        QDialog::keyReleaseEvent(event);
    }
}

void CStartGuideDlg::Apply(StartGuideModel::Outcome outcome)
{
    switch (outcome) {
    case StartGuideModel::Outcome::ok: accept(); break;
    case StartGuideModel::Outcome::cancel: reject(); break;
    case StartGuideModel::Outcome::help: ShowHtmlHelp(m_helpFile, kHelpContext, this); break;
    case StartGuideModel::Outcome::stay: break;
    }
}
