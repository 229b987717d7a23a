#pragma once
// COpeningDialog: the splash shown while the program starts: a picture in a
// window without a caption, centred on the screen.
#include <QDialog>

class COpeningDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 510;
    explicit COpeningDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
