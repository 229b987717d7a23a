/*
 * Gives the pane the button-face colour as its window background and a vertical layout with
 * 11-pixel side margins and 9-pixel top and bottom margins.
 */
#include "app/panes/common/PaneLayout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr int kPaneLeft = 11, kPaneTop = 9;
} // namespace

QVBoxLayout* MakePaneLayout(QWidget* pane)
{
    QPalette face = pane->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    pane->setPalette(face);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(kPaneLeft, kPaneTop, kPaneLeft, kPaneTop);
    return layout;
}
