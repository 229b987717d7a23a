#pragma once
// CViewFileDialog: the open dialog with a preview beside the file list. In
// document mode it shows the front or back picture stored in the selected
// document, the side chosen with two radio buttons; in picture mode the
// selected picture or metafile, with a filter of picture types of its own.
// A check box switches the preview off. The rules are FilePreview's.
#include "app/files/FilePreview.h"

#include <QFileDialog>
#include <QFrame>
#include <string>

class QCheckBox;
class QRadioButton;

class CViewFileDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 554;
    enum ControlId : int { kPreviewCheck = 1365, kFront = 1911, kBack = 1912, kPreviewFrame = 1398 };

    // filter: "text|pattern|text|pattern||" (CP932), as the callers give
    // it; picture mode uses its own.
    CViewFileDialog(int32_t documentMode, int32_t noMetafile, const std::string& filter,
                    const std::filesystem::path& folder, QWidget* parent = nullptr);

    // After OK: the chosen file and side (0 front, 1 back).
    std::filesystem::path SelectedPath() const;
    int32_t Side() const { return m_preview.Side(); }
    const FilePreview& Preview() const { return m_preview; }

private:
    void OnSelectionChanged(const QString& path);
    void OnControlsChanged();
    void FillSideButtons();
    friend class PreviewFrame;

    FilePreview m_preview;
    QCheckBox* m_previewCheck = nullptr;
    QRadioButton* m_front = nullptr;
    QRadioButton* m_back = nullptr;
    QFrame* m_frame = nullptr;
};

// A picture file chosen in the dialog's picture mode, starting in the folder
// the last choice came from ("Inport"/"ImageFileDirectory", kept for the
// next), else in fallback; empty when the user cancels. noMetafile leaves
// the metafile types out of the list.
std::filesystem::path ChoosePictureFile(const QString& title, const std::filesystem::path& fallback,
                                        QWidget* parent, int32_t noMetafile = 0);
