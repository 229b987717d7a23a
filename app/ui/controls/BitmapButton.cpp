/*
 * Loads the button's two pictures and paints one at the widget's top-left corner: the down picture
 * only while the button is held and that picture has loaded.
 */
#include "app/ui/controls/BitmapButton.h"

#include "resources/ControlPictures.h"

#include <QPainter>

bool BitmapButton::LoadBitmaps(std::string_view upName, std::string_view downName)
{
    m_up = control_pictures::Load(upName);
    m_down = control_pictures::Load(downName);
    if (m_up.isNull())
        return false;
    resize(m_up.size());
    return true;
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() && !m_down.isNull() ? m_down : m_up);
}
