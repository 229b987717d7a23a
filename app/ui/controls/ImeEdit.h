#pragma once
// CImeEdit: an edit that catches the reading of every text committed through
// the input method and hands it to its dialog (OnImeReading), which fills a
// reading field from it. See ImeReading.h for what Linux input methods let
// it catch.
#include "app/ui/controls/ImeReading.h"

#include <QLineEdit>
#include <QPointer>
#include <string>

// What a dialog that uses CImeEdit provides.
class ImeReadingTarget {
public:
    virtual ~ImeReadingTarget() = default;
    // The reading (CP932, full-width katakana) of text just committed.
    virtual void OnImeReading(const std::string& reading) = 0;
};

class CImeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CImeEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // how 0: the edit becomes the dialog's control of that id, its readings
    // going to the dialog; how 1: it becomes the edit part of the dialog's
    // combo box of that id, its readings going to the dialog. False for
    // other values or a missing combo box.
    bool Attach(int32_t controlId, QWidget* dialog, int32_t how);
    // Hands the reading to the target, or to the parent when there is none.
    virtual void ForwardReading(const std::string& reading);

    const std::string& Reading() const { return m_reading; }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QPointer<QWidget> m_target;
    std::string m_reading;
    ImeReadingCapture m_capture;
};
