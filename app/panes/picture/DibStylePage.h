/*
 * Declares the border page, which overrides the sheet page's Reload, Store and IsEditFocused. It
 * keeps a BorderRules cached for one record pointer, its controls, and a loading flag that
 * silences its handlers.
 */
#pragma once
// CDibStyle: the border page of the image adjustment sheet: the outline
// along the picture's edge or cut-out, on or off, its width and colour.
#include "app/panes/picture/DibAdjustPage.h"
#include "pictures/adjust/AdjustRules.h"

#include <memory>

class CColorButton;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QSlider;
class SpinArrows;

class CDibStyle : public CDibAdjustPage {
    Q_OBJECT
public:
    // Each widget is tagged with its id by control_id::Set; the spin arrows take theirs in their
    // constructor.
    static constexpr int32_t kOnRadio = 1923, kOffRadio = 1932, kWidthGroup = 1992, kWidthBar = 1994,
                             kWidthEdit = 1163, kWidthSpin = 1164, kColourButton = 1341, kPreview = 1398;

    explicit CDibStyle(CDibSheet& sheet, QWidget* parent = nullptr);
    ~CDibStyle() override;

    void Reload() override;
    void Store() override;
    bool IsEditFocused() const override;

protected:
    void OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowRecord();
    void ShowWidth(int32_t v, QWidget* except);
    void Changed();
    void OnRadio(int32_t index);
    void OnWidthEdited();
    void OnTrack(int32_t v);
    void OnSpin(int32_t delta);
    void OnColour();
    adjust::BorderRules& Rules();

    int32_t m_sheetKind;
    std::unique_ptr<adjust::BorderRules> m_rules;
    // The record the cached rules were built for; a different m_record makes Rules rebuild them.
    const ImageEffect* m_rulesRecord = nullptr;
    QButtonGroup* m_radios;
    QGroupBox* m_widthGroup;
    QSlider* m_bar;
    QLineEdit* m_width;
    SpinArrows* m_spin;
    CColorButton* m_colour;
    QWidget* m_preview;
    bool m_loading = false;
};
