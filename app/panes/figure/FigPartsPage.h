#pragma once
// CFigPartsPage: the figure sheet's page "図形部品": the stock-shape picker
// and the Insert button. A chosen shape becomes a curve or polyline marked
// as a stock shape, with the sheet's attributes, centred on the card.
#include <QWidget>

class CFigureSheet;
class CImgTextButton;
class CSelectPartsDialog;

class CFigPartsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kInsertId = 920, kFrameId = 1896;

    explicit CFigPartsPage(CFigureSheet& sheet);
    ~CFigPartsPage() override;

    // A new picker over the frame, shown when the file could be read.
    void ShowPicker();
    // Index -1: the selected shape (the Insert button); otherwise the
    // shape double-clicked.
    void InsertStockShape(int32_t index);
    // While a shape is inserted the sheet's gathering closes the shape.
    int32_t IsInserting(int32_t& closed) const;

    CSelectPartsDialog* Picker() const { return m_picker; }

private:
    CFigureSheet& m_sheet;
    CImgTextButton* m_insert;
    QWidget* m_frame;
    CSelectPartsDialog* m_picker = nullptr;
    int32_t m_inserting = 0;
};
