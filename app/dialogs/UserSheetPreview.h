#pragma once
// The preview (1398) of the user-sheet editor: the edited sheet with its
// labels, the current free label outlined in red with its eight handles,
// and the mouse editing of free labels: a press on a handle resizes the
// current label, a press on a label selects it and moves it; while the
// button is held a dotted outline is drawn over the picture as feedback
// (drawn twice to erase it), and the release stores the result.
#include "app/dialogs/FormPreviewFrame.h"
#include "paper/UserSheetEditLogic.h"

class UserSheetPreview : public FormPreviewFrame {
    Q_OBJECT
public:
    UserSheetPreview(UserSheetEditLogic& logic, QWidget* parent = nullptr);

    // The picture on screen, with any feedback drawn into it.
    const QImage& Shown() const { return m_buffer; }
    // Whether a drag is in progress (press point set).
    bool Dragging() const { return m_press.x != kIdle; }

signals:
    // The fields changed (a label was picked or dragged).
    void FieldsChanged();
    // A drag ended: the labels changed.
    void LabelsChanged();

protected:
    void Draw(QImage& image) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int32_t kIdle = -1000;

    // The DC of the buffer mapped like the preview, origin on the sheet corner.
    void MapToSheet(GdiDC& dc) const;
    // The handle of the current label under a device point, or -1.
    int32_t HandleAt(POINT point) const;
    // The offset (whole logical units) of a device point from the press point.
    DPoint OffsetTo(POINT point) const;
    // The dotted outline of the dragged label at offset, drawn with NOTXOR.
    void DrawDragFrame(DPoint offset, bool takeFields);
    void EraseFeedback();

    UserSheetEditLogic& m_logic;
    QImage m_buffer;
    POINT m_press{kIdle, kIdle};
    DPoint m_offset{};
    bool m_feedbackShown = false;
};
