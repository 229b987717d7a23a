/*
 * A splash window without a frame, sized to the splash picture plus 2 pixels and centred on the
 * primary screen; the picture is painted at the top-left corner.
 */
#include "app/dialogs/OpeningDialog.h"

#include "app/dialogs/ShellPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

COpeningDialog::COpeningDialog(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("カドリ７"));
    setFixedSize(shell_picture::Get(shell_picture::kSplash).size() + QSize(2, 2));
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void COpeningDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, shell_picture::Get(shell_picture::kSplash));
}
