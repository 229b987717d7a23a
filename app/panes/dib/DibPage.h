#pragma once
// CDibPage: what the image adjustment sheet sees of each of its pages. The
// sheet binds the page picture, the effect record and its change callback;
// the page loads from the record when it is first shown (again after
// ResetInitialised), reloads on Reload and writes its controls back on Store.
#include "framework/bitmap/ImageEffect.h"
#include "platform/core/WinTypes.h"

#include <QWidget>
#include <functional>

class CDIB;

class CDibPage : public QWidget {
    Q_OBJECT
public:
    // Notified after each user change: (change kind, flag).
    using PageChanged = std::function<void(int32_t kind, int32_t flag)>;

    explicit CDibPage(QWidget* parent = nullptr) : QWidget(parent) {}

    void Bind(CDIB* picture, ImageEffect* record, PageChanged changed);
    // Switches the main window's accelerators for text editing (1) and back
    // (0) as the page's edit boxes gain and lose the focus.
    void SetEditAccelerators(std::function<void(int32_t)> use) { m_useEditAccelerators = std::move(use); }
    virtual void Reload() = 0;
    // 1 when the page wrote its controls into the record, 0 when it has not
    // been shown yet.
    virtual int32_t Store() = 0;
    void ResetInitialised() { m_initialised = false; }
    // True when the keyboard focus is in one of the page's edit boxes.
    virtual bool IsEditFocused() const = 0;

protected:
    void showEvent(QShowEvent* event) override;
    // Loads the controls from the record; run at the first show.
    virtual void OnInitDialog() = 0;
    void Notify(int32_t kind, int32_t flag = 0)
    {
        if (m_changed)
            m_changed(kind, flag);
    }
    // Makes an edit box switch the text-editing accelerators with its focus.
    void WatchEdit(QWidget* edit);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The preview frame's inner area in page coordinates.
    RECT PreviewArea(const QWidget* frame) const;

    CDIB* m_picture = nullptr;
    ImageEffect* m_record = nullptr;
    bool m_initialised = false;

private:
    PageChanged m_changed;
    std::function<void(int32_t)> m_useEditAccelerators;
};
