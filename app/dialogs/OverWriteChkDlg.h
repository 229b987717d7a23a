#pragma once
// COverWriteChkDlg: asks, while user designs are copied, what to do with a
// design that already exists at the destination (overwrite it or leave it),
// for this design or for all that follow.
#include <QDialog>
#include <cstdint>
#include <string>

class QRadioButton;

class COverWriteChkDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 649;
    enum ControlId : int { kOverwrite = 1930, kCancelCopy = 1934, kMessage = 2023, kAllFollowing = 2024 };

    explicit COverWriteChkDlg(QWidget* parent = nullptr);

    // Before the run: the verb ("保存" or "取り込み") and the design's name, CP932.
    void SetVerb(const std::string& verb) { m_verb = verb; }
    void SetDesignName(const std::string& name) { m_designName = name; }
    // After the run: 0 overwrite, 1 leave it (-1 before the run); whether
    // the choice holds for all following designs.
    int32_t OverwriteChoice() const { return m_choice; }
    int32_t AllFollowing() const { return m_allFollowing; }

    // The question shown for the design and the verb (CP932).
    static std::string MessageText(const std::string& designName, const std::string& verb);

    int exec() override;

private:
    void Finish(int32_t allFollowing);

    std::string m_verb;
    std::string m_designName;
    int32_t m_choice = -1;
    int32_t m_allFollowing = 0;
    QRadioButton* m_overwrite = nullptr;
};
