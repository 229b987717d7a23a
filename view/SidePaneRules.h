#pragma once
// Which side pane shows the selected object: the rules of the editing
// view's side-pane follow-up, apart from the widgets. The view collects the
// facts (what the head of the selection is, which pane is shown, whether the
// view has the keyboard focus) and carries out the answer.
#include <cstdint>
#include <string>

class CVxParts;

namespace side_pane {

// What the head of the selection is, for the panes.
enum class Kind : int32_t {
    none,             // nothing selected
    qrFrame,          // merge frame showing a QR code
    pictureFrame,     // merge frame showing a picture (not a metafile)
    metafileFrame,    // merge frame showing a metafile picture
    textFrame,        // merge frame with any other content
    artText,
    picture,          // picture object, not a decorative frame
    decoFrame,        // picture object marked as decorative frame
    stamp,
    metafile,
    calendar,
    barcode,
    polylineGroup,    // group of continuous-polyline pieces
    shape,            // line, figure, polyline, free curve
    other,            // free text, other groups, postal barcode, serial number
};

// The kind of a part; a group is a polylineGroup when every child is a
// polyline (the pieces of a continuous sequence).
Kind KindOf(CVxParts* part);

struct Facts {
    Kind kind = Kind::none;
    std::string shown;          // class of the pane shown ("CViewText" ...)
    bool viewFocused = false;   // the editing view has the keyboard focus
    bool imageSheetOfFrame = false; // picture pane shows the pages of a merge frame's picture (sheet kind 2)
    bool photoMode = false;
};

struct Action {
    // Pane to switch to first (empty: stay); the picture pane with imageMode.
    std::string show;
    int32_t imageMode = 0;
    // Pane that receives the object; any other pane shown gets null.
    std::string target;
    // Background pane: make sure the card has a background and hand it over.
    bool background = false;
    // The text pane lays the frame's text out before it takes the frame.
    bool layoutText = false;
    // The editing view takes the focus after the switch.
    bool activateView = false;
};

Action Decide(const Facts& facts);

} // namespace side_pane
