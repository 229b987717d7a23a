#pragma once
// CImageReplaceDialog: asked when a picture is inserted while a picture or
// metafile object is selected ("イメージ置き換え", template 858): はい
// replaces the selected object's picture, fitted by the chosen way, いいえ
// makes a new object. The caller sets both fields before it opens and reads
// them after はい.
#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QCheckBox;

class CImageReplaceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 858;
    // "縦フィット", "横フィット", "縦横フィット" (fit choice 0-2); the check box.
    static constexpr int kFitIds[3] = {2189, 2190, 2191};
    static constexpr int kKeepProperties = 2278;

    explicit CImageReplaceDialog(QWidget* parent = nullptr);

    int32_t m_fit = 0;
    int32_t m_keepProperties = 0;

    // Shows the fields in the controls; exec does it before showing.
    void ShowChoices();
    int exec() override;
    // はい: takes the controls' values.
    void accept() override;

private:
    QButtonGroup* m_fits = nullptr;
    QCheckBox* m_keep = nullptr;
};
