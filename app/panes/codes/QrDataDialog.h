#pragma once
// CQrDataDialog: the QR sheet's data page "QRコードデータ": the family of
// data texts, the kind of data and the edits of its fields. The rules live
// in QrDataPageState; the page maps its controls to it.
#include "app/panes/codes/QrSheetLogic.h"

#include <QWidget>
#include <array>
#include <cstdint>

class CQrCodeSheet;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class CQrDataDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 762;
    static constexpr std::array<int32_t, 3> kFamilyIds = {1914, 2201, 2208};
    static constexpr std::array<int32_t, 4> kKindIds = {1904, 1906, 1908, 1910};
    static constexpr std::array<int32_t, 7> kContactIds = {1813, 1815, 2205, 2207, 2203, 2209, 2211};
    static constexpr std::array<int32_t, 3> kMailIds = {1818, 1821, 1822};
    static constexpr std::array<int32_t, 2> kBookmarkIds = {1826, 1829};
    static constexpr int32_t kTextId = 1123;
    static constexpr std::array<int32_t, 7> kLabelIds = {2213, 2215, 2217, 2219, 2221, 2223, 2225};

    explicit CQrDataDialog(CQrCodeSheet& sheet);

    // The sheet's family, kind and fields into the page.
    void Refresh();
    // The page's family, kind and the current kind's fields into the sheet.
    void Store();
    bool IsEditFocused() const;
    const QrDataPageState& State() const { return m_state; }

private:
    void Layout();
    void OnFamily(int32_t family);
    void OnKind(int32_t kind);
    void OnEdited();
    // The edits of a kind, in slot order.
    std::vector<QWidget*> EditsOf(int32_t kind) const;
    std::string TextOf(QWidget* edit) const;

    CQrCodeSheet& m_sheet;
    QrDataPageState m_state;
    bool m_updating = false;
    std::array<QRadioButton*, 3> m_families{};
    std::array<QRadioButton*, 4> m_kinds{};
    std::array<QLineEdit*, 7> m_contact{};
    std::array<QLineEdit*, 3> m_mail{};
    std::array<QLineEdit*, 2> m_bookmark{};
    QPlainTextEdit* m_text = nullptr;
    std::array<QLabel*, 7> m_labels{};
};
