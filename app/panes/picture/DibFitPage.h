#pragma once
// CDibFit: the fit page of the image adjustment sheet for a merge frame's
// picture: how the picture fills the frame's box, previewed as the frame's
// box over the picture.
#include "app/panes/picture/DibAdjustPage.h"

class QButtonGroup;

class CDibFit : public CDibAdjustPage {
    Q_OBJECT
public:
    static constexpr int32_t kHeightRadio = 2265, kWidthRadio = 2266, kBothRadio = 2267, kWholeRadio = 2268,
                             kPreview = 1398;

    explicit CDibFit(CDibSheet& sheet, QWidget* parent = nullptr);

    void Bind(const Binding& binding) override;
    // The size of the bound merge frame's box; 0 x 0 while none is bound.
    void SetFrameBox(double boxWidth, double boxHeight);
    void Reload() override;
    void Store() override;
    bool IsEditFocused() const override { return false; }

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnRadio(int32_t index);

    QButtonGroup* m_radios;
    QWidget* m_preview;
    int32_t* m_fitMode = nullptr;
    double m_boxWidth = 0;
    double m_boxHeight = 0;
};
