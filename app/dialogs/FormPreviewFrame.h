#pragma once
// The preview control (1398) of the paper dialogs: a white box with a black
// frame showing one paper record with its label outlines, upright or turned
// a quarter. The dialog sets the record and invalidates the box.
#include "paper/FormData.h"

#include <QWidget>

class FormPreviewFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kControlId = 1398;

    explicit FormPreviewFrame(QWidget* parent = nullptr);

    // The record shown (null: the empty box), upright or turned in direction.
    void SetForm(const FORMDATA* form, BOOL upright, BOOL direction);
    // InvalidatePreview: the box is drawn again.
    void InvalidatePreview(bool erase);

    // The box as drawn, at the widget's size.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The white box with its frame and the record in it.
    virtual void Draw(QImage& image) const;
    // Where the record is drawn inside the box.
    RECT Target() const;
    // Where the box is (drawing is clipped to it).
    RECT Box() const;

private:

    const FORMDATA* m_form = nullptr;
    BOOL m_upright = 1;
    BOOL m_direction = 0;
};
