#pragma once
// CPrintFramePage "印刷指定": the printer and its set-up button, copies,
// the paper-frame lines, bleed, the printed sides and the paper summary.
// Every change is written at once into the document and the view.
#include "app/print/PrintSheetRules.h"

#include <QWidget>
#include <functional>
#include <optional>

class CKadri7Doc;
class CKadri7View;
class CountEdit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// What the page asks of the application about the printer.
struct PrinterServices {
    // The chosen printer's name; nothing when no printer information can be read.
    std::function<std::optional<QString>()> printerName;
    // The printer set-up dialog; true when it ended with OK.
    std::function<bool(QWidget* parent)> setupPrinter;
};

class CPrintFramePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 551;
    enum ControlId : int32_t {
        kPrinterButton = 1943,
        kPrinterName = 1941,
        kCopies = 1945,
        kCopiesSpin = 1946,
        kFrameNone = 1619,
        kFrameSolid = 1620,
        kFrameDotted = 1621,
        kFrameCorners = 1622,
        kBleed = 1318,
        kGuides = 1569,
        kCropMarks = 1570,
        kFront = 1935,
        kBack = 1956,
        kBoth = 1957,
        kStartWithBack = 1958,
        kAlternate = 1960,
        kNote = 1240,
    };

    CPrintFramePage(CKadri7Doc& doc, CKadri7View& view, PrinterServices printer, QWidget* parent = nullptr);

    // Writes the page into the document and the view.
    void Apply();
    int32_t Copies() const { return m_record.copies; }
    bool IsCopiesFocused() const;
    // The note box's text, rewritten when the page is shown.
    void UpdateSummary();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadPrinterName();
    void FillControls();
    void StoreControls();
    void OnPrinterButton();

    CKadri7Doc& m_doc;
    CKadri7View& m_view;
    PrinterServices m_printer;
    print_sheet::PrintFrameRecord m_record;
    QString m_printerName;

    QPushButton* m_printerButton = nullptr;
    QLabel* m_printerLabel = nullptr;
    CountEdit* m_copies = nullptr;
    QButtonGroup* m_frameLines = nullptr;
    QCheckBox* m_bleed = nullptr;
    QCheckBox* m_guides = nullptr;
    QCheckBox* m_cropMarks = nullptr;
    QButtonGroup* m_sides = nullptr;
    QCheckBox* m_startWithBack = nullptr;
    QCheckBox* m_alternate = nullptr;
    QPlainTextEdit* m_note = nullptr;
};
