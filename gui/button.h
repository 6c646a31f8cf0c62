// Immediate-mode buttons: a button exists only in the frames in which its
// screen calls guiButton for it. The only state kept between frames is which
// button is under the mouse and which one is being pressed, by caller-chosen
// non-zero ids; 0 means none.
//
// What one call for button B does, frame by frame. "inside" is the mouse
// strictly inside B's rectangle; "down" and "was down" are the left button in
// this frame's and the previous frame's input. Rows are read top to bottom;
// the first that matches applies.
//
//   before the call         | inside | down | was down | after the call           | look    | returns
//   ------------------------+--------+------+----------+--------------------------+---------+--------
//   active = B              | yes    | no   | yes      | active = 0, hot = 0      | pressed | true
//   any                     | yes    | no   | -        | hot = B                  | (1)     | false
//   hot = B                 | yes    | yes  | -        | active = B               | pressed | false
//   hot = B                 | no     | -    | -        | hot = 0                  | (1)     | false
//   hot != B                | -      | -    | -        | unchanged                | (1)     | false
//
//   (1) pressed while active = B, hot while hot = B, normal otherwise.
//
// So a press must begin over the button (hot is gained only with the button
// up), and a click is the release over the button of a press that began there,
// even if the mouse left and came back while held. A press released outside
// reports nothing and leaves active = B: the button keeps its pressed look until
// another button is pressed or B is pressed and released inside. A press and a
// release that both fall between two frames are never seen. Main thread only.
#pragma once

#include "gui/gui_types.h"
#include "platform/d3d9.h"

#include <cstdint>

extern std::int32_t hotId;
extern std::int32_t activeId;

// Draws the button with rects[0] (normal), rects[1] (under the mouse) or
// rects[2] (pressed) and returns true in the frame in which a click on it
// completes. size's height is scaled by the aspect ratio, so equal sides give a
// button that is square in pixels.
bool guiButton(std::int32_t id, IDirect3DTexture9* texture, const GuiVec2& position, const GuiVec2& size,
               const GuiTexRect (&rects)[3], const GuiColor& colour);

// A mouse position in window pixels as a point in drawing coordinates.
GuiVec2 mouseToNdc(float mouseX, float mouseY);

// True strictly inside: a point on the border is outside.
bool pointInRect(const GuiVec2& point, const GuiVec2& position, const GuiVec2& size);
