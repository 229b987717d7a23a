/*
 * Builds the figure sheet's fill page: a radio for each fill type, the colour rows from
 * FillColourRows and a gradient picker over the gradient in m_fields. Load copies a fill into
 * m_fields and sets the pattern box and colour buttons. EnableFillControls and ApplyTypeLabels
 * then decide which type radios are enabled and checked, and which colour rows and picker are
 * visible. Every user choice writes into m_fields and calls Changed, which reports to the sheet at
 * once. There is no loading flag; Load avoids combo signals with a QSignalBlocker and sets the
 * colour buttons through their member.
 */
#include "app/panes/figure/FigPaintPage.h"

#include "app/panes/common/RadioGroup.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FillModeComboBox.h"
#include "app/ui/controls/GradientPicker.h"
#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

CFigPaintPage::CFigPaintPage(CFigureSheet& sheet) : QWidget(nullptr), m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* typeBox = control_id::Set(new QGroupBox(QString::fromUtf8("塗り色(&M)"), this), kTypeGroup);
    auto* typeRow = new QHBoxLayout(typeBox);
    // The radios are looked up below by fill-type values, and idClicked passes the clicked id on
    // as the new fillType.
    m_types = MakeRadioGroup(typeBox, typeRow,
                             {{"透明", kNone}, {"色指定", kColour}, {"ﾊﾟﾀｰﾝ", kHatch}, {"グラデーション", kGradient}});
    // A hatch is kept on figures that have one but is not offered.
    m_types->button(fillHatch)->hide();
    layout->addWidget(typeBox);

    auto* colours = new QGridLayout;
    m_colours = std::make_unique<FillColourRows>(this, colours, 0, kColourLabel, "面色(&F)", kPatternColourLabel);
    layout->addLayout(colours);
    // The picker is given the gradient held in m_fields; OnTypeClicked refreshes its presets there
    // before ApplyTypeLabels reloads the picker.
    m_picker = new GradientPicker(m_fields.gradient, this);
    layout->addWidget(m_picker);
    layout->addStretch(1);

    connect(m_types, &QButtonGroup::idClicked, this, &CFigPaintPage::OnTypeClicked);
    // activated fires only on a user's choice, so the setCurrentIndex in Load does not land here.
    connect(m_colours->patternBox, &QComboBox::activated, this, [this](int index) {
        m_fields.hatchKind = index;
        Changed();
    });
    connect(m_colours->colourButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_colours->colourButton, m_fields.faceColour); });
    connect(m_colours->backgroundButton, &QPushButton::clicked, this,
            [this] { OnColourButton(m_colours->backgroundButton, m_fields.patternColour); });
    connect(m_picker, &GradientPicker::changed, this, &CFigPaintPage::Changed);
    // The first enabling comes from the default fields, before any Load.
    EnableFillControls();
}

void CFigPaintPage::Load(const FILL_PARAM& fill, int32_t kindMask)
{
    m_fields.Load(fill, kindMask);
    {
        const QSignalBlocker block(m_colours->patternBox);
        // The box shows the hatch kind only for a hatch fill; any other type clears it with -1.
        m_colours->patternBox->setCurrentIndex(m_fields.fillType == fillHatch ? m_fields.hatchKind : -1);
    }
    m_colours->colourButton->m_colour = m_fields.faceColour;
    m_colours->backgroundButton->m_colour = m_fields.patternColour;
    // Setting m_colour directly raises no signal, so each button is repainted by hand.
    m_colours->colourButton->update();
    m_colours->backgroundButton->update();
    EnableFillControls();
}

void CFigPaintPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    EnableFillControls();
}

void CFigPaintPage::EnableFillControls()
{
    const bool enabled = m_fields.TypesEnabled();
    // The hatch radio is hidden, so it is left out of the enabling.
    for (int32_t type : {int32_t(fillNone), int32_t(fillSolid), int32_t(fillGradient)})
        m_types->button(type)->setEnabled(enabled);
    // The radio of the current type is checked; for a type with no radio, the earlier check stays.
    if (QAbstractButton* radio = m_types->button(m_fields.fillType))
        radio->setChecked(true);
    ApplyTypeLabels();
}

void CFigPaintPage::ApplyTypeLabels()
{
    const int32_t type = m_fields.fillType;
    // A solid fill shows the colour row labelled "面色". A hatch shows both rows and relabels the
    // colour as foreground. A gradient hides both rows and shows a reloaded picker.
    m_colours->Show(type == fillSolid || type == fillHatch, type == fillHatch,
                    type == fillHatch ? "前景色(&F)" : "面色(&F)");
    m_picker->setVisible(type == fillGradient);
    if (type == fillGradient)
        m_picker->Reload();
}

void CFigPaintPage::Changed() { m_sheet.OnPageChanged(0, 0); }

void CFigPaintPage::OnTypeClicked(int32_t type)
{
    m_fields.fillType = type;
    if (type == fillGradient)
        m_fields.gradient.RefreshPresets();
    ApplyTypeLabels();
    Changed();
}

void CFigPaintPage::OnColourButton(CColorButton* button, COLORREF& colour)
{
    // A cancelled palette leaves the field and the sheet untouched.
    if (!button->ChooseFromPalette())
        return;
    colour = button->m_colour;
    Changed();
}
