#pragma once
// CSheetInfoDialog: "用紙情報", the facts of one paper record in read-only
// fields (group, use, maker, model, paper size, layout and one line per
// label). Without a record every field is empty.
#include "paper/SheetInfoText.h"

#include <QDialog>

class CSheetInfoDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 630;
    static constexpr int32_t kGroup = 1781, kUse = 1782, kMaker = 1783, kModel = 1680, kPaperSize = 1683,
                             kSurfaces = 1688, kLabels = 1690;

    explicit CSheetInfoDialog(QWidget* parent = nullptr);
    void SetRecord(const FORMDATA* record);
};
