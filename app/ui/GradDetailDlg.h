#pragma once
// CGradDetailDlg: "グラデーション詳細設定", the modal detail dialog of a
// gradient: a preview, slider rows whose captions and meanings follow the
// gradient kind (each with an edit and an up-down), for some kinds the
// check box "色の境目をｼｬｰﾌﾟにする", "リセット(&R)" and the colour-stop bar.
// The caller fills gradient before running it and reads it after IDOK.
#include "app/ui/GradientRules.h"

#include <QDialog>
#include <array>
#include <filesystem>

class CGradColorDlg;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

class CGradDetailDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 611;
    static constexpr int32_t kPreview = 1720, kPreviewLabel = 1632, kRowArea = 1631, kReset = 1721;
    static constexpr int32_t kBarPlaceholder = 1722, kSharpBox = 934, kHelpButton = 57670;
    static constexpr int32_t kFirstCaption = 935, kFirstTrackBar = 940, kFirstEdit = 1987, kFirstUpDown = 1988;

    explicit CGradDetailDlg(QWidget* parent = nullptr, std::filesystem::path helpFile = {});
    ~CGradDetailDlg() override;

    GRADIENT_PARAM gradient;

    // Builds the rows for the kind, loads them and the bar; DoModal calls it.
    void OnInitDialog();
    int32_t DoModal();
    CGradColorDlg* ColourBar() const { return m_bar; }

    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildRows();
    void AddRow(int32_t row, gradient_rules::RowKind kind);
    void LoadSliders();
    void LoadEdits();
    void LoadSpins();
    void ReloadAll();
    void OnTrackBar(int32_t row, int32_t value);
    void OnUpDown(int32_t row, int32_t value);
    void OnEditChanged(int32_t row);
    void OnReset();
    void OnStopsChanged();

    GRADIENT_PARAM m_saved;
    QCheckBox* m_sharp = nullptr;
    CGradColorDlg* m_bar = nullptr;
    std::array<gradient_rules::RowKind, gradient_rules::kMaxRows> m_rowKinds{};
    std::array<QSlider*, gradient_rules::kMaxRows> m_trackBars{};
    std::array<QLabel*, gradient_rules::kMaxRows> m_captions{};
    std::array<QLineEdit*, gradient_rules::kMaxRows> m_edits{};
    std::array<QSpinBox*, gradient_rules::kMaxRows> m_upDowns{};
    QLabel* m_preview = nullptr;
    QLabel* m_rowArea = nullptr;
    QWidget* m_placeholder = nullptr;
    bool m_initialised = false;
    std::filesystem::path m_helpFile;
};
