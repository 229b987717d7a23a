#pragma once
// CWaitDlg: a box without buttons that says what the program is busy with,
// shown at once and centred on its parent; the caller changes its text as
// the work goes on and deletes it when done.
#include <QDialog>
#include <string>

class QLabel;

class CWaitDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 555;
    static constexpr int kText = 1272;

    explicit CWaitDlg(QWidget* parent);
    // The text (CP932), shown and painted at once.
    void SetText(const std::string& text);

private:
    QLabel* m_text = nullptr;
};
