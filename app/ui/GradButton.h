#pragma once
// CGradButton: a button whose face shows a gradient block; the gradient
// pages show their samples and the current setting with it. It only reads
// the block it points to.
#include "framework/params/DrawParams.h"

#include <QPushButton>

class CGradButton : public QPushButton {
    Q_OBJECT
public:
    explicit CGradButton(QWidget* parent = nullptr);
    ~CGradButton() override;

    // What the face shows (not owned); null draws a blank face.
    const GRADIENT_PARAM* gradient = nullptr;
    // Draws a black border of inset pixels around the face (the current sample).
    int32_t selected = 0;
    int32_t inset = 4;

    // The face over the item rectangle of the image.
    void DrawItem(QImage& image, const QRect& item) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
