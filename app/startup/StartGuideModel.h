#pragma once
// The rules of the start guide: eight hot areas on a picture through which
// the user chooses how to begin (one person or several, one design for all
// labels or one per label, a design without person data, opening a file,
// leaving, help), the highlighted area, its keyboard moves and the values a
// choice sets. In the new-design form the open-file area is not usable.
#include <array>
#include <cstdint>

#include <QRect>

class StartGuideModel {
public:
    static constexpr int32_t kAreaCount = 8;
    static constexpr int32_t kOpenFileArea = 5;
    // Kinds of result.
    static constexpr int32_t kKindDesign = 0;
    static constexpr int32_t kKindWithoutPersons = 1;
    static constexpr int32_t kKindOpenFile = 2;

    struct Area {
        QRect rect;          // client pixels
        uint32_t normal;     // picture resource numbers
        uint32_t highlighted;
        int32_t code;        // choice code
    };
    static const std::array<Area, kAreaCount>& Areas();
    // The picture area 5 shows in the new-design form.
    static constexpr uint32_t kOpenFileDisabledPicture = 394;
    static constexpr uint32_t kBackgroundPicture = 395;

    // What a choice does to the dialog: nothing, end with OK or Cancel, or
    // show the help and stay.
    enum class Outcome { stay, ok, cancel, help };

    explicit StartGuideModel(int32_t openFileMode) : m_openFileMode(openFileMode) {}

    int32_t OpenFileMode() const { return m_openFileMode; }
    int32_t HotArea() const { return m_hot; }
    bool IsUsable(int32_t area) const { return area != kOpenFileArea || m_openFileMode; }
    // The usable area under the point, or -1.
    int32_t AreaAt(const QPoint& point) const;
    // The picture an area shows now.
    uint32_t PictureOf(int32_t area) const;

    // Pointer moves: the usable area under it becomes hot; answers the
    // previous hot area when it changed, else -1.
    int32_t MoveTo(const QPoint& point);
    // Arrow keys: the previous (-1) or next (+1) usable area; moves past the
    // ends are ignored. Answers whether the hot area changed.
    bool Step(int32_t direction);
    // A click at the point chooses the usable area under it.
    Outcome ClickAt(const QPoint& point);
    // Space and Enter choose the hot area.
    Outcome ChooseHot() { return Choose(Areas()[std::size_t(m_hot)].code); }
    // Sets the values of the choice code and says how the dialog goes on.
    Outcome Choose(int32_t code);

    // The values the caller reads after OK.
    int32_t Kind() const { return m_kind; }
    int32_t SeveralPersons() const { return m_severalPersons; }
    int32_t SameDesign() const { return m_sameDesign; }
    int32_t WithoutPersonData() const { return m_withoutPersonData; }

private:
    int32_t m_hot = 0;
    int32_t m_openFileMode;
    int32_t m_kind = kKindDesign;
    int32_t m_severalPersons = 0;
    int32_t m_sameDesign = 1;
    int32_t m_withoutPersonData = 0;
};
