#pragma once
// CStartGuideDlg: the start guide, a picture with eight areas through which
// the user chooses how to begin. The rules are StartGuideModel's; the
// dialog paints the areas and passes the pointer and the keys on.
#include "app/startup/StartGuideModel.h"

#include <QDialog>
#include <filesystem>

class CStartGuideDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 525;
    static constexpr uint32_t kHelpContext = 0x2020D;

    // openFileMode 1 in the start-up form, 0 in the new-design form.
    CStartGuideDlg(int32_t openFileMode, std::filesystem::path helpFile, QWidget* parent = nullptr);

    const StartGuideModel& Model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The pictures every guide shares.
    static void PreparePictures();
    void Apply(StartGuideModel::Outcome outcome);
    void UpdateArea(int32_t area);
    void Step(int32_t direction);

    StartGuideModel m_model;
    std::filesystem::path m_helpFile;
};
