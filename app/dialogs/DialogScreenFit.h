#pragma once
// Every dialog opens inside the available area of its screen: one taller
// or wider than the area is made as small as its contents allow, and one
// that hangs over an edge is moved in.
#include <QObject>

class DialogScreenFit final : public QObject {
public:
    // Watches the dialogs of the whole program (once per run).
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
