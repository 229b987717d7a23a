#pragma once
// CGradColorDlg: the colour-stop bar of the gradient detail dialog, a child
// panel with the colour band, the stop markers above it, a colour button for
// the selected stop and the buttons "均等" and "削除". Stops are added by a
// click on the band, moved by dragging, deleted by a double click; every
// change is reported by StopsChanged (the owner then copies the stops).
#include "app/ui/GradientRules.h"

#include <QWidget>

class CColorButton;
class QFrame;
class QPushButton;

class CGradColorDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 610;
    static constexpr int32_t kMarkerStrip = 1412, kMarkerArea = 1232, kBand = 1097;
    static constexpr int32_t kColourButton = 1319, kEqualise = 1323, kDelete = 1326;

    explicit CGradColorDlg(QWidget* owner);
    ~CGradColorDlg() override;

    // The bar's copy of the block; set before OnInitDialog.
    GRADIENT_PARAM gradient;

    // Creates the panel at the placeholder's position plus (2, 2) in the
    // owner; answers 1.
    int32_t CreateInPlace(QWidget* placeholder);
    void OnInitDialog();
    // Writes the bar's stops into the block.
    void CopyStopsTo(GRADIENT_PARAM& block) { m_bar.CopyStopsTo(block); }

    gradient_rules::StopBar& Bar() { return m_bar; }
    const gradient_rules::BarGeometry& Geometry() const { return m_geometry; }

    void OnEqualise();
    void OnDelete();
    void OnColourButton();

signals:
    // The user changed a stop (posted to the owner as its notification).
    void StopsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateButtons();
    void ShowSelectedColour();
    void KeepPointerInside();
    void NotifyOwner() { emit StopsChanged(); }

    gradient_rules::StopBar m_bar;
    gradient_rules::BarGeometry m_geometry;
    QFrame* m_strip = nullptr;
    QFrame* m_area = nullptr;
    QFrame* m_band = nullptr;
    CColorButton* m_colourButton = nullptr;
    QPushButton* m_equalise = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_captured = false;
};
