#pragma once
// CStampDialog: the seal page "印鑑の設定": text, face, size, colour,
// writing direction, style, shape, frame, inversion, transparent background
// and a preview. It edits the sheet's working copy; every change is
// reported to the sheet, which writes it into a bound seal.
#include "shapes/StampParam.h"

#include <QWidget>
#include <memory>

class CColorButton;
class CFontComboBox;
class CImeState;
class CStampSheet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;

class CStampDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kText = 1577, kFace = 1145, kSize = 1150, kColour = 1130, kVertical = 1703,
                             kHorizontal = 1705, kRound = 1708, kSquare = 1711, kItalic = 1713, kBold = 1715,
                             kThick = 1717, kInvert = 1718, kTransparent = 1719, kPreview = 1398;

    CStampDialog(CStampSheet& sheet, STAMP_PARAM& param, DPoint& natural);
    ~CStampDialog() override;

    // The text and the face into the working copy.
    int32_t ApplyTextAndFace();
    // The working copy into the controls.
    void ReloadControls();
    void SetBound(bool bound) { m_bound = bound; }
    bool IsEditFocused() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadControls();
    void UpdateTransparency();
    void Changed(bool preview = true);
    void OnTextChanged();
    void OnFaceChanged();
    void OnSizeText(const QString& text);
    void OnColour();

    CStampSheet& m_sheet;
    STAMP_PARAM& m_param;
    DPoint& m_natural;
    bool m_bound = false;
    bool m_loading = false;
    QPlainTextEdit* m_text;
    CFontComboBox* m_face;
    QComboBox* m_size;
    CColorButton* m_colour;
    QRadioButton* m_vertical;
    QRadioButton* m_horizontal;
    QRadioButton* m_round;
    QRadioButton* m_square;
    QCheckBox* m_italic;
    QCheckBox* m_bold;
    QCheckBox* m_thick;
    QCheckBox* m_invert;
    QCheckBox* m_transparent;
    QWidget* m_preview;
    std::unique_ptr<CImeState> m_ime;
};

// The preview of the page: the working copy drawn as a seal fitted into a
// square, at the bound seal's scale or refitted for a new seal.
class CStampPreview : public QWidget {
public:
    CStampPreview(const STAMP_PARAM& param, const DPoint& natural, const bool& bound, QWidget* parent);

    // Draws the preview into an image of the control's size.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const STAMP_PARAM& m_param;
    const DPoint& m_natural;
    const bool& m_bound;
};
