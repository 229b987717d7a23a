#pragma once
// CDibTrans: the transparency page of the image adjustment sheet. The user
// switches the transparent colours on, picks up to four of them by clicking
// the preview picture (or lets the first come from the top-left pixel) and
// sets the tolerance.
#include "app/panes/picture/DibAdjustPage.h"
#include "pictures/adjust/AdjustRules.h"

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinArrows;

class CDibTrans : public CDibAdjustPage {
    Q_OBJECT
public:
    static constexpr int32_t kOnRadio = 1925, kOffRadio = 1933, kAutomaticCheck = 2227, kColourGroup = 1993,
                             kToleranceEdit = 1670, kToleranceSpin = 1679, kClearButton = 1067, kPreview = 1398;
    static constexpr std::array<int32_t, 4> kBoxes{1401, 1402, 1403, 1404};

    explicit CDibTrans(CDibSheet& sheet, QWidget* parent = nullptr);
    ~CDibTrans() override;

    void Reload() override;
    void Store() override;
    bool IsEditFocused() const override;

    // Where the preview drew the picture; the picking cursor shows over it.
    RECT PictureRect() const;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowRecord();
    void ShowControls();
    void OnRadio(int32_t index);
    void OnAutomatic(bool on);
    void OnClear();
    void OnToleranceEdited();
    void OnSpin(int32_t delta);
    std::array<RECT, 4> BoxRects() const;
    adjust::TransparencyRules& RulesFor();

    std::unique_ptr<adjust::TransparencyRules> m_rules;
    const ImageEffect* m_rulesRecord = nullptr;
    QButtonGroup* m_radios;
    QCheckBox* m_automatic;
    QGroupBox* m_colours;
    std::array<QWidget*, 4> m_boxes{};
    QLineEdit* m_tolerance;
    SpinArrows* m_spin;
    QPushButton* m_clear;
    QWidget* m_preview;
    bool m_loading = false;
};
