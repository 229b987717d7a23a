#pragma once
// CViewText: the text pane. From the top: the Insert button and the caption
// of the bound person-data field, the text box for the text of a new or a
// selected free-text frame, and the text sheet. Insert makes a merge frame
// from the box and the sheet's copy; the view hands the pane the selected
// frame, which the sheet binds.
#include "app/mainframe/SidePane.h"

#include <memory>
#include <string>

class CImeState;
class CImgTextButton;
class CKadri7View;
class CTextSheet;
class QLabel;
class QPlainTextEdit;

class CViewText : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kTextBox = 904;
    static constexpr int32_t kCaption = 527;
    static constexpr int32_t kInsertCommand = 32780;

    CViewText(CKadri7View& view, QWidget* parent);
    ~CViewText() override;

    // SetSheetPart: the sheet follows the selection.
    void SetPart(CVxParts* part) override;
    // IsTextInputFocused: the text box, or an edit of the sheet's page.
    bool IsEditing() const override;

    // The sheet's text and the caption of its field into the controls; the
    // box and Insert are offered for free text only.
    void RefreshFromSheet();
    // The text of the box (CP932, lines ended by CR LF as frames store them).
    std::string GetText() const;
    // Insert: a new frame with the sheet's copy and the box's text.
    void OnInsert();

    CTextSheet* Sheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged();

    CKadri7View& m_view;
    CImgTextButton* m_insert;
    QLabel* m_caption;
    QPlainTextEdit* m_textBox;
    CTextSheet* m_sheet;
    std::unique_ptr<CImeState> m_ime;
    bool m_refreshing = false;
};
