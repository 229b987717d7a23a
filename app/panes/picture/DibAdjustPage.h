#pragma once
// CDibAdjustPage: what the five adjustment pages share below the sheet's
// page face: the bound record and a copy of the page picture to draw, the
// controls loaded from the record when the page is first shown (again after
// ResetInitialised), and the change notifications to the sheet.
#include "app/panes/picture/DibPage.h"
#include "framework/bitmap/Dib.h"
#include "platform/core/WinTypes.h"

class CDibAdjustPage : public CDibPage {
    Q_OBJECT
public:
    explicit CDibAdjustPage(CDibSheet& sheet, QWidget* parent = nullptr) : CDibPage(sheet, parent) {}

    void Bind(const Binding& binding) override;
    void ResetInitialised() override { m_initialised = false; }

protected:
    void showEvent(QShowEvent* event) override;
    // Loads the controls from the record; run at the first show.
    virtual void OnInitDialog() = 0;
    // Tells the sheet of a user change.
    void Notify(int32_t kind, int32_t flag = 0);
    // The preview frame's inner area in page coordinates.
    RECT PreviewArea(const QWidget* frame) const;
    // Where the picture is placed: the preview area less a 10-pixel margin.
    static RECT PictureArea(const RECT& previewArea);
    // True while the page may write the record: shown once and visible.
    bool CanStore() const { return m_initialised && isVisible() && m_record != nullptr; }

    CDIB* m_picture = nullptr; // the page picture's copy, null without one
    ImageEffect* m_record = nullptr;
    bool m_initialised = false;

private:
    CDIB m_shown;
};
