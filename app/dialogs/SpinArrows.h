#pragma once
// The up and down arrows beside an edit (an up-down control without a
// buddy): each click reports a delta of +1 or -1 and the dialog moves the
// edit's number itself, as its UDN_DELTAPOS handler would.
#include <QWidget>
#include <cstdint>

class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(int32_t id, QWidget* parent = nullptr);

    // The range and position the dialog keeps (shown nowhere but asked by tests).
    void SetRange(int32_t low, int32_t high);
    void SetPos(int32_t pos) { m_pos = pos; }
    int32_t Pos() const { return m_pos; }
    int32_t Low() const { return m_low; }
    int32_t High() const { return m_high; }

signals:
    void DeltaPos(int32_t delta);

private:
    int32_t m_low = 0;
    int32_t m_high = 100;
    int32_t m_pos = 0;
};
