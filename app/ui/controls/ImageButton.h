#pragma once
// CImageButton: a push button that previews a picture or, without one, a
// metafile, fitted into its face; with neither (or when disabled) it shows
// the word "イメージ". The owner keeps the picture and the metafile.
#include <QPushButton>

class CDIB;
class CWMF;

class CImageButton : public QPushButton {
    Q_OBJECT
public:
    explicit CImageButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    ~CImageButton() override;

    CDIB* m_picture = nullptr;
    CWMF* m_metafile = nullptr;

    // Empties what the button points at (-1 both, 0 the picture, 1 the
    // metafile) and forgets it; the result of the last clear, 0 when nothing
    // was cleared.
    int32_t ClearImage(int32_t which);

    void DrawItem(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCaption(QPainter& painter, bool pressed);
};
