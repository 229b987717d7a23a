#pragma once
// The document's whole sheet, front or back, drawn into a widget: what the
// main window shows of a document until the editing view takes its place.
#include "app/render/WholeSheetView.h"

#include <QImage>
#include <QWidget>

class CKadri7Doc;

class SheetOverview : public QWidget {
public:
    SheetOverview(CKadri7Doc& document, QWidget* parent = nullptr);

    int32_t IsFrontSideShown() { return m_view.IsFrontSideShown(); }
    // Shows the other side.
    void SwitchSide();
    // The document was replaced: draw it again from its front.
    void Reset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CKadri7Doc& m_document;
    WholeSheetView m_view;
    QImage m_sheet;
};
