#pragma once
// CPrintSetupDlg "プリンタの設定": the printer, its paper size and input
// slot and the orientation. The driver-extension lists (cartridge, paper
// type, quality or mode) and the borderless group are there as the
// template has them, enabled only for a back end that offers them.
#include "app/print/PrintSetupLogic.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

class CPrintSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 760;
    enum ControlId : int32_t {
        kPrinter = 1136,
        kProperties = 1025,
        kStatus = 1139,
        kType = 1140,
        kPlace = 1141,
        kComment = 1142,
        kCommonSize = 1137,
        kCommonSource = 1138,
        kOwnSize = 1660,
        kOwnSource = 1664,
        kPortrait = 1056,
        kLandscape = 1057,
        kCartridge = 1661,
        kPaperType = 1662,
        kQualityLabel = 1665,
        kQuality = 1663,
        kBorderlessGroup = 2067,
        kBorderless = 2068,
        kOverhang = 2069,
        kHelp = 1038,
    };

    CPrintSetupDlg(PrintSetupLogic& logic, QWidget* parent = nullptr);

    void accept() override { done(1); }
    void reject() override { done(2); }

private:
    void FillLists();
    void OnPrinterChanged(int index);

    PrintSetupLogic& m_logic;
    QComboBox* m_printer = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_place = nullptr;
    QLabel* m_comment = nullptr;
    QComboBox* m_size = nullptr;
    QComboBox* m_source = nullptr;
    QComboBox* m_ownSize = nullptr;
    QComboBox* m_ownSource = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QComboBox* m_cartridge = nullptr;
    QComboBox* m_paperType = nullptr;
    QLabel* m_qualityLabel = nullptr;
    QComboBox* m_quality = nullptr;
};
