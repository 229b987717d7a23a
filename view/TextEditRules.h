#pragma once
// The rules of editing a free text object in place: a caret and a selection
// over the text bytes (always on character boundaries), typing, deleting,
// moving, per-character style switches on the selection, and where the
// caret stands on the card. No widgets here; the edit window maps keys and
// input-method text onto it.
#include "framework/geometry/Geometry.h"

#include <cstdint>
#include <string>

class CVxTextParts;

class TextEditRules {
public:
    explicit TextEditRules(CVxTextParts* part);

    void SetPart(CVxTextParts* part);
    CVxTextParts* Part() const { return m_part; }
    int32_t Caret() const { return m_caret; }
    int32_t Anchor() const { return m_anchor; }
    bool HasSelection() const { return m_caret != m_anchor; }
    int32_t SelectionStart() const { return std::min(m_caret, m_anchor); }
    int32_t SelectionEnd() const { return std::max(m_caret, m_anchor); }

    // Replaces the selection with UTF-8 text (line breaks as "\n"); false
    // when the text would not fit the object.
    bool Type(const std::string& utf8);
    // Deletes the selection, or the character before / after the caret.
    bool Backspace();
    bool Delete();
    // One character left or right (extend: keep the anchor); to the start
    // or end of the text.
    void Move(int32_t characters, bool extend);
    void MoveToEnd(bool end, bool extend);
    void SelectAll();
    // Switches bold (7), italic (8) or underline (9) on the selection: on
    // unless every selected character has it already. False without a
    // selection or when nothing changed.
    bool ToggleFlag(int32_t code);
    // The caret as a line in document units: from its top (or right) end
    // to the other, across the line it stands in, unturned.
    void CaretLine(DPoint& from, DPoint& to) const;

private:
    void Clamp();

    CVxTextParts* m_part;
    int32_t m_caret = 0;
    int32_t m_anchor = 0;
};
