#pragma once
// F1 in a dialog that has a ヘルプ button (control 57670) presses that
// button, so the key opens the dialog's own help as the button does.
#include <QObject>

class DialogHelpKey final : public QObject {
public:
    // Watches the keys of the whole program (once per run).
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
