#pragma once
// The rules of the position page without widgets: the five texts it shows
// and edits, stepping a length by 0.1 mm, keeping the proportions of the
// initial size while one side is typed, and the checks made when the page
// is left (the angle, and sizes that must be numbers above zero).
#include <cstdint>
#include <string>
#include <string_view>

struct PositionTexts {
    std::string x, y, width, height, angle; // CP932 (ASCII) numbers
    friend bool operator==(const PositionTexts&, const PositionTexts&) = default;
};

class PositionPageLogic {
public:
    PositionTexts texts;
    int32_t sizeEditable = 1;
    int32_t angleEditable = 1;
    int32_t keepProportions = 0;

    // The proportion of the initial size, from the texts.
    void InitProportion();
    double WidthPerHeight() const { return m_widthPerHeight; }
    double HeightPerWidth() const { return m_heightPerWidth; }

    // A length stepped by steps x 0.1, formatted "%.1f"; no bounds.
    static std::string Step(std::string_view text, int32_t steps);

    // The height text that keeps the proportion for a typed width, and the
    // width text for a typed height ("%d" for whole millimetres, else one
    // decimal, truncated).
    std::string HeightForWidth(std::string_view widthText) const;
    std::string WidthForHeight(std::string_view heightText) const;

    // The angle text as an integer lies in 0-360.
    bool IsAngleValid() const;
    // Width and height are numbers above zero (only asked when editable).
    bool AreSizesValid() const;
    // The message that refuses leaving the page, 0 when it may be left.
    uint32_t CheckLeave() const;

private:
    static std::string ProportionText(double value);

    double m_widthPerHeight = 1.0;
    double m_heightPerWidth = 1.0;
};
