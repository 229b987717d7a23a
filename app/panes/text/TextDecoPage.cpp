/*
 * Builds the colour page's widgets and keeps them in step with a TextColourLogic. Reload pulls the
 * sheet copy's style into the logic and then into the radios, colour buttons and pattern box. Each
 * user action updates the logic, stores it straight back into the copy and tells the sheet through
 * OnPageChanged(0, 0). The button-group id delivered by idClicked is taken as the fill kind, and
 * the gradient picker uses the same logic object as its model.
 */
#include "app/panes/text/TextDecoPage.h"

#include "app/panes/common/RadioGroup.h"
#include "app/panes/text/TextSheet.h"
#include "app/ui/controls/GradientPicker.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

CTextDecoPage::CTextDecoPage(CTextSheet& sheet) : m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* kindBox = control_id::Set(new QGroupBox(QString::fromUtf8("塗り色(&M)"), this), kKindGroup);
    auto* kindRow = new QHBoxLayout(kindBox);
    m_kind = MakeRadioGroup(kindBox, kindRow,
                            {{"透明", kTransparent}, {"色指定", kColour}, {"ﾊﾟﾀｰﾝ", kPattern}, {"グラデーション", kGradient}});
    // This page offers only a colour and a gradient.
    m_kind->button(0)->hide();
    m_kind->button(2)->hide();
    layout->addWidget(kindBox);

    auto* colours = new QGridLayout;
    m_fill = std::make_unique<FillColourRows>(this, colours, 0, kColourLabel, "文字色(&F)", kBackgroundLabel);
    layout->addLayout(colours);

    // m_logic is the picker's model, so gradient edits land in the same object that Store writes
    // into the copy.
    m_gradientArea = new GradientPicker(m_logic, this);
    layout->addWidget(m_gradientArea);
    layout->addStretch(1);

    connect(m_kind, &QButtonGroup::idClicked, this, &CTextDecoPage::OnKindClicked);
    connect(m_fill->patternBox, &QComboBox::activated, this, [this](int index) {
        m_logic.hatchKind = index;
        Changed();
    });
    connect(m_fill->colourButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_fill->colourButton, m_logic.textColour); });
    connect(m_fill->backgroundButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_fill->backgroundButton, m_logic.background); });
    connect(m_gradientArea, &GradientPicker::changed, this, &CTextDecoPage::Changed);
}

void CTextDecoPage::Reload()
{
    // The logic is loaded first because LoadColours and ShowKindControls read the logic, not the
    // style.
    m_logic.Load(m_sheet.Copy().style);
    LoadColours();
    ShowKindControls();
}

void CTextDecoPage::Store() { m_logic.Store(m_sheet.Copy().style); }

void CTextDecoPage::LoadColours()
{
    // setChecked on a radio does not emit idClicked, so only the pattern box needs blocking while
    // loading.
    const QSignalBlocker block(m_fill->patternBox);
    if (QAbstractButton* radio = m_kind->button(TextColourLogic::RadioFor(m_logic.fillKind)))
        radio->setChecked(true);
    m_fill->colourButton->m_colour = m_logic.textColour;
    m_fill->backgroundButton->m_colour = m_logic.background;
    // The pattern index shows only for kind 2; -1 leaves the box blank for every other kind.
    m_fill->patternBox->setCurrentIndex(m_logic.fillKind == 2 ? m_logic.hatchKind : -1);
    m_fill->colourButton->update();
    m_fill->backgroundButton->update();
}

void CTextDecoPage::ShowKindControls()
{
    const TextColourLogic::Shown shown = m_logic.ShownNow();
    const bool pattern = shown == TextColourLogic::Shown::pattern;
    // The colour rows show for both the colour and the pattern kind; the second flag and the first
    // row's label differ only for pattern.
    m_fill->Show(shown == TextColourLogic::Shown::colour || pattern, pattern, pattern ? "前景色(&F)" : "文字色(&F)");
    m_gradientArea->setVisible(shown == TextColourLogic::Shown::gradient);
    // The picker reloads from the model only when a gradient makes it visible.
    if (shown == TextColourLogic::Shown::gradient)
        m_gradientArea->Reload();
}

void CTextDecoPage::Changed()
{
    // The copy is written before the sheet is told, so OnPageChanged sees the new fill.
    Store();
    m_sheet.OnPageChanged(0, 0);
}

void CTextDecoPage::OnKindClicked(int32_t kind)
{
    m_logic.ChooseKind(kind);
    ShowKindControls();
    Changed();
}

void CTextDecoPage::OnColourButton(CColorButton* button, COLORREF& colour)
{
    // A cancelled palette leaves the logic field and the copy unchanged; colour refers to a field
    // of m_logic.
    if (!button->ChooseFromPalette())
        return;
    colour = button->m_colour;
    Changed();
}
