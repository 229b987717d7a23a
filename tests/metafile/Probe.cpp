/*
 * Plays a metafile holder into a white RGB32 image through a GdiDC, checks that playback reports
 * ok, and saves the result as a PNG in the test output folder. The counting helpers treat any
 * pixel that is not pure white as ink, with alpha masked off by Px, and scan the area's rows and
 * columns inclusively.
 */
#include "tests/metafile/Probe.h"

#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace metafile_probe {

int CountColor(const QImage& image, QRect area, QRgb color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Px(image, x, y) == color;
    return count;
}

int InkCount(const QImage& image, QRect area)
{
    return area.width() * area.height() - CountColor(image, area, 0xFFFFFF);
}

QRect InkBox(const QImage& image, QRect area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Px(image, x, y) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Play(const CWMF& metafile, int width, int height, const char* png)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The DC lives in its own scope, so it is destroyed before the image is saved and
        // returned.
        GdiDC dc(image);
        EXPECT_EQ(metafile.Play(dc, RECT{0, 0, width, height}), PlayResult::ok);
    }
    image.save(QString::fromStdString((test_support::OutputFolder() / png).string()));
    return image;
}

} // namespace metafile_probe
