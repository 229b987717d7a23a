#pragma once
// CPaletteConfigDlg, "パレットの編集": edits the shared palette in place:
// select a cell and change its colour through the colour dialog, restore the
// built-in palette, save it to or load it from a ".PAL" file. OK and Cancel
// copy nothing; a caller for which Cancel must discard the edits keeps a copy.
// A file that cannot be read or written is reported.
#include "app/ui/controls/ColTip.h"
#include "app/ui/controls/PaletteEditorLogic.h"
#include "app/ui/controls/PaletteGrid.h"

#include <QDialog>

class CPaletteConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPaletteConfigDlg(QWidget* parent = nullptr);
    ~CPaletteConfigDlg() override;

    // Runs the editor: IDOK (1) or IDCANCEL (2).
    int32_t DoModal();
    void accept() override;
    void reject() override;

    const PaletteGrid& Grid() const { return m_grid; }
    const PaletteEditorLogic& Logic() const { return m_logic; }
    CColTip& Tip() { return m_tip; }

    void OnChange();
    void OnDefault();
    void OnLoad();
    void OnSave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Repaint(const std::vector<int32_t>& cells);
    void ShowFailure(uint32_t messageId, const QString& file);

    PaletteEditorLogic m_logic;
    PaletteGrid m_grid;
    CColTip m_tip;
};
