#pragma once
// CTextStylePage: the first page of the text sheet: the size rule and size
// of the characters, underline, and the Japanese and Latin fonts with bold
// and italic. It edits the sheet's copy in place; every change ends with the
// sheet's OnPageChanged, which writes a bound frame at once.
#include <QWidget>
#include <cstdint>
#include <string>

class CFontComboBox;
class CTextSheet;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;

class CTextStylePage : public QWidget {
    Q_OBJECT
public:
    // Control ids.
    static constexpr int32_t kAutoSize = 1078, kFitSize = 1080, kGivenSize = 1901;
    static constexpr int32_t kSizeEdit = 1150, kSizeList = 2021, kUnderline = 1608;
    static constexpr int32_t kJapaneseFace = 1145, kJapaneseBold = 1090, kJapaneseItalic = 1237;
    static constexpr int32_t kLatinFace = 1085, kLatinBold = 1091, kLatinItalic = 1238;

    explicit CTextStylePage(CTextSheet& sheet);

    // The controls from the sheet's copy.
    void Reload();
    // The size rule and size into the copy (the fonts are edited in place).
    void Store();

private:
    void LoadControls();
    void EnableControls();
    void OnSizeModeClicked();
    void OnSizeEdited(const QString& text);
    void OnSizeListChanged();
    void OnStyleClicked(int32_t id, bool on);
    void OnJapaneseFace(int index);
    void OnLatinFace(int index);
    bool Bound() const;

    CTextSheet& m_sheet;
    std::string m_sizeText; // in points
    QButtonGroup* m_sizeMode;
    QLineEdit* m_sizeEdit;
    QListWidget* m_sizeList;
    QCheckBox* m_underline;
    CFontComboBox* m_japaneseFace;
    QCheckBox* m_japaneseBold;
    QCheckBox* m_japaneseItalic;
    CFontComboBox* m_latinFace;
    QCheckBox* m_latinBold;
    QCheckBox* m_latinItalic;
};
