#pragma once
// CPhotoStylePage: the "写真調整" page of the photo sheet: the background's
// adjustment page in its photo variant (soft edge of 0, 5, 10 or 15, an
// up-down control beside the rotation, no 画質調整 button, the crop frame
// resized in its own proportions). It edits the sheet's edited background
// and reports every change to the sheet.
#include "app/panes/background/BackGroundStylePage.h"

#include <string>

class CPhotoStylePage : public CBackGroundStylePage {
    Q_OBJECT
public:
    struct Sheet {
        std::function<CVxBackGround*()> edited;
        std::function<void()> changed; // an adjustment changed
        std::function<std::string()> selectedPhotoPath;
        std::function<DRect()> cardRect;
    };
    explicit CPhotoStylePage(Sheet sheet, QWidget* parent = nullptr);

    // The soft edge of a strength (0, 5, 10, 15) and back (amount / 5).
    static int32_t EdgeAmount(int32_t strength);
    static int32_t StrengthOfAmount(int32_t amount);

    // The controls into the edited background; 0 before the page is shown.
    int32_t StoreToBackground();
    // The controls from the edited background.
    void Reload();
    // Before a new photo: the crop and the rotation start afresh, unless
    // the page crops the photo that is chosen again.
    void OnNewPicture(bool hasPath);
    int32_t IsEditFocused() const { return IsRotationFocused() ? 1 : 0; }

private:
    std::function<std::string()> m_selectedPhotoPath;
};
