#pragma once
// CSelectLblDlg: the modal label picker "名刺の選択". It shows the sheet and
// toggles the labels the current design is copied to by clicks; the source
// label is marked and can never be chosen. The caller fills the public
// members, runs DoModal and reads the flags back after IDOK.
#include "app/panes/sheet/SheetCopyLogic.h"

#include <QDialog>
#include <optional>

class CKadri7Doc;
class LabelSheetPreview;

class CSelectLblDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kChooseAllId = 1411, kClearAllId = 1415;

    explicit CSelectLblDlg(QWidget* parent = nullptr);

    // IDOK (1) or IDCANCEL (2); the flags hold the choice after IDOK.
    int32_t DoModal();
    const sheet_copy::LabelPick* Pick() const { return m_pick ? &*m_pick : nullptr; }

    CKadri7Doc* document = nullptr;
    std::vector<uint32_t> flags;
    int32_t side = 1; // 1 front, 0 back
    COLORREF background = 0xFFFFFF;

private:
    void ShowChoice();

    LabelSheetPreview* m_preview;
    std::optional<sheet_copy::LabelPick> m_pick;
};
