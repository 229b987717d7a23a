#pragma once
// A push button drawn as a picture: the up picture normally, the down picture
// while it is held; the button takes the size of the up picture.
#include <QAbstractButton>
#include <QPixmap>

class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr) : QAbstractButton(parent) {}
    // The pictures of the two resource names; false when the up picture is missing.
    bool LoadBitmaps(std::string_view upName, std::string_view downName);
    QSize sizeHint() const override { return m_up.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_up;
    QPixmap m_down;
};
