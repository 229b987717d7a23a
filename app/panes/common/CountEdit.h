#pragma once
// A count edit with its up and down arrows (copies, cards per person): 1 to
// 999, clamped silently while typing and corrected in the edit when it
// loses the focus. Both controls carry their dialog ids.
#include <QWidget>
#include <cstdint>

class QLineEdit;
class SpinArrows;

class CountEdit : public QWidget {
    Q_OBJECT
public:
    CountEdit(int32_t editId, int32_t spinId, QWidget* parent = nullptr);

    int32_t Value() const { return m_value; }
    // Shows the value as "%d" without reporting a change.
    void SetValue(int32_t value);
    QLineEdit* Edit() const { return m_edit; }
    SpinArrows* Arrows() const { return m_arrows; }

signals:
    // The value after typing, an arrow click or the correction on leaving.
    void ValueChanged(int32_t value);

private:
    void OnTyped();
    void OnLeave();
    void OnDelta(int32_t delta);

    QLineEdit* m_edit;
    SpinArrows* m_arrows;
    int32_t m_value = 1;
};
