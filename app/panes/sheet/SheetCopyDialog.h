#pragma once
// CSheetCopyDialog: the page of the sheet-copy pane. Its picture buttons
// copy the current card's design to all cards, its column, its row or
// chosen cards (picked in CSelectLblDlg), and empty the current card or
// all cards; which of them the document allows is sheet_copy::Decide's.
#include "app/panes/sheet/SheetCopyLogic.h"
#include "app/panes/sheet/SheetCopyPictures.h"

#include <QWidget>

class CImgTextButton;
class CKadri7View;
class QGroupBox;
class QLabel;

class CSheetCopyDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 536;
    static constexpr int32_t kCopyGroupId = 2022;
    static constexpr int32_t kAllId = 986, kColumnId = 1013, kRowId = 1011, kChosenId = 1015;
    static constexpr int32_t kDeleteId = 1019, kDeleteAllId = 1020;
    static constexpr int32_t kDeleteTextId = 1903, kDeleteAllTextId = 1907;

    explicit CSheetCopyDialog(CKadri7View& view, QWidget* parent = nullptr);

    const sheet_copy::PaneState& State() const { return m_state; }

private:
    CImgTextButton* AddButton(int32_t id, sheet_copy::Picture picture, QWidget* box);
    void CopyToChosen();
    void Delete();

    CKadri7View& m_view;
    sheet_copy::PaneState m_state;
};
