#pragma once
// CArrangeDlg: how the selection is aligned. Horizontal 0 left edges,
// 1 centres, 2 right edges, 3 none; vertical 0 top edges, 1 middles,
// 2 bottom edges, 3 none. OK with both "none" ends as Cancel. A preview
// shows a rectangle, an ellipse and a triangle arranged as chosen.
#include <QDialog>
#include <QRect>

#include <array>
#include <filesystem>

class QButtonGroup;
class QWidget;

// The three preview shapes' offsets (rectangle, ellipse, triangle) from
// the shared base box, for a preview of u = width / 6 and v = height / 6.
struct ArrangeOffsets {
    std::array<int, 3> dx{};
    std::array<int, 3> dy{};
};
ArrangeOffsets ArrangePreviewOffsets(int horizontal, int vertical, int u, int v);

class CArrangeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 557;
    static constexpr int32_t kPreview = 1398, kHelpButton = 57670;
    static constexpr std::array<int32_t, 4> kHorizontalIds{1197, 1196, 1199, 1198};
    static constexpr std::array<int32_t, 4> kVerticalIds{1625, 1624, 1623, 1626};

    CArrangeDlg(const QString& caption, QWidget* parent = nullptr, std::filesystem::path helpFile = {});

    int horizontal = 3;
    int vertical = 3;

    void accept() override; // OnOK
    QWidget* Preview() const { return m_preview; }

private:
    QButtonGroup* m_horizontal = nullptr;
    QButtonGroup* m_vertical = nullptr;
    QWidget* m_preview = nullptr;
    std::filesystem::path m_helpFile;
};
