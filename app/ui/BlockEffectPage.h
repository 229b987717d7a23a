#pragma once
// CBlockEffectPage: the property page "ブロック効果" of the object sheets:
// the transparency (track bar, edit and up-down, 0-99 %) and the edge blur
// (track bar 0-40). The owning sheet binds its record, reloads the page on
// a selection change (LoadFromRecord) and saves it before applying
// (SaveToRecord); every change of the triple calls the sheet's
// OnPageChanged.
#include "app/ui/BlockEffectLogic.h"

#include <QWidget>

class CVxPropertySheet;
class QCheckBox;
class QLineEdit;
class QSlider;
class QSpinBox;

class CBlockEffectPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 663;
    static constexpr int32_t kTransparencyBar = 2090, kTransparencyEdit = 2091, kTransparencyUpDown = 2092;
    static constexpr int32_t kBlurBar = 2093, kCircleBox = 2094;

    explicit CBlockEffectPage(QWidget* parent = nullptr);
    ~CBlockEffectPage() override;

    // Binding by the sheet.
    CVxPropertySheet* ownerSheet = nullptr;
    BlockEffectLogic& Logic() { return m_logic; }

    void OnInitDialog();
    // Re-checks the enabled state (each time the page is shown).
    void OnSetActive();
    int32_t SaveToRecord() { return m_logic.SaveToRecord(); }
    void LoadFromRecord();
    int32_t IsEditFocused() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadControls();
    void UpdateEnabled();
    void OnTrackBarMoved(bool transparencyMoved);
    void OnEditChanged();
    void NotifySheet();

    BlockEffectLogic m_logic;
    QSlider* m_transparencyBar = nullptr;
    QLineEdit* m_edit = nullptr;
    QSpinBox* m_upDown = nullptr;
    QSlider* m_blurBar = nullptr;
    QCheckBox* m_circle = nullptr;
};
