#pragma once
// CPrintOffsetPage "位置調整": the print position offset (-20.0 to +20.0 mm
// on each axis) with a preview of the sheet moved against the printer's
// printable area. Every change is written at once into the document.
#include "app/render/DocumentRenderer.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class CKadri7Doc;
class QLabel;
class QPushButton;
class QScrollBar;

class CPrintOffsetPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 550;
    enum ControlId : int32_t {
        kPreview = 1398,
        kVerticalBar = 1362,
        kVerticalText = 1363,
        kHorizontalBar = 1358,
        kHorizontalText = 1361,
        kReset = 1382,
    };

    // printableArea: the printer's metrics in 0.1 mm, nothing when unknown.
    CPrintOffsetPage(CKadri7Doc& doc, std::function<std::optional<PrinterMetrics>()> printableArea,
                     QWidget* parent = nullptr);

    void Apply();
    // "リセット(&R)": both offsets 0.
    void OnReset();
    int32_t OffsetX() const { return m_x; }
    int32_t OffsetY() const { return m_y; }
    // The preview as painted.
    QImage RenderPreview() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Preview;
    void OnScroll(QScrollBar* bar, int32_t action);
    void FillControls();

    CKadri7Doc& m_doc;
    std::function<std::optional<PrinterMetrics>()> m_printableArea;
    std::optional<PrinterMetrics> m_area; // read when the page is shown
    int32_t m_x = 0;
    int32_t m_y = 0;
    Preview* m_preview = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    QLabel* m_horizontalText = nullptr;
    QLabel* m_verticalText = nullptr;
};
