// A dialog larger than its screen's available area, or hanging over its
// edge, opens inside the area; one that fits stays as it is.
#include "app/dialogs/DialogScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

TEST(DialogScreenFit, EveryDialogOpensInsideTheAvailableArea)
{
    DialogScreenFit::Install();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QRect asked;
    } cases[] = {
        {"larger than the area", QRect(area.topLeft(), area.size() + QSize(300, 200))},
        {"placed over the bottom right corner", QRect(area.bottomRight() - QPoint(100, 80), QSize(300, 200))},
    };
    for (const auto& c : cases) {
        QDialog dialog;
        dialog.setGeometry(c.asked);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(dialog.frameGeometry())) << c.what;
        // As large as the area allows, its window frame included.
        const QSize frame = dialog.frameGeometry().size() - dialog.size();
        EXPECT_EQ(dialog.size(), (c.asked.size() + frame).boundedTo(area.size()) - frame) << c.what;
    }
    QDialog small;
    small.resize(200, 100);
    small.show();
    QApplication::processEvents();
    EXPECT_EQ(small.size(), QSize(200, 100));
    EXPECT_TRUE(area.contains(small.frameGeometry()));
}
