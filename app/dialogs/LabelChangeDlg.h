#pragma once
// CLabelChangeDlg: the modeless label switch "名刺切り替え". It shows the
// document's sheet on the side the view shows, the current card's label
// outlined and hatched, and a click on another label makes that label's
// card the one being edited. Closed by hand it stores "ShowLabelDlg" = 0
// (it stays closed at the next start); destroyed with the main window it
// stores 1. It deletes itself once its window is gone.
#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QPointer>

class CKadri7View;
class LabelSheetPreview;
class Profile;

class CLabelChangeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 528;
    static constexpr int32_t kPreviewId = 1001, kCloseId = 1;
    static constexpr COLORREF kFill = 0xFFA0A0;

    CLabelChangeDlg(Profile& profile, QWidget* parent);
    ~CLabelChangeDlg() override;

    // The view whose cards are switched (null: an empty preview).
    void SetView(CKadri7View* view);
    // Draws the sheet again (the current card changed).
    void Refresh();
    LabelSheetPreview* Preview() const { return m_preview; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The view repaints after every card, side or sheet-view change: the
    // dialog follows (hidden while the view shows the whole sheet).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLabelPressed(QPoint point);
    void CloseByHand();
    void FollowView();

    Profile& m_profile;
    QPointer<CKadri7View> m_view;
    LabelSheetPreview* m_preview;
    int32_t m_remember = 1;
};
