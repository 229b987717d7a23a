#pragma once
// The sheet preview of the label dialogs: the document's sheet on one side
// with its labels over a background colour, labels filled in colours of
// their own or marked as selected, and the label under a click.
#include "app/dialogs/FormPreviewFrame.h"

#include <vector>

class LabelSheetPreview : public FormPreviewFrame {
    Q_OBJECT
public:
    // No fill for a label.
    static constexpr COLORREF kNoFill = 0xFFFFFFFFu;

    explicit LabelSheetPreview(QWidget* parent = nullptr);

    // The sheet (null: only the background), the side, the colour around it.
    void SetSheet(const FORMDATA* paper, BOOL front, COLORREF background);
    // One colour per label (kNoFill: none), drawn under the label outlines.
    void SetLabelFills(std::vector<COLORREF> fills);
    // The label outlined in red and hatched (-1: none).
    void SetSelectedLabel(int32_t label);
    // The first label whose rectangle holds the point; -1 on a plain sheet
    // or beside every label.
    int32_t LabelAt(QPoint point) const;

signals:
    void LabelPressed(QPoint point);

protected:
    void Draw(QImage& image) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The labels of the side shown, which may be more than the front has.
    int32_t SideLabelCount() const;
    void MapToSheet(GdiDC& dc) const;
    RECT LabelDeviceRect(GdiDC& dc, int32_t label) const;

    const FORMDATA* m_paper = nullptr;
    BOOL m_front = 1;
    COLORREF m_background = 0xFFFFFF;
    std::vector<COLORREF> m_fills;
    int32_t m_selected = -1;
};
