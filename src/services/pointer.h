// The pointer: the kit's mouse cursor, or a drawn 12 x 16 arrow when no mouse
// driver is present.
#pragma once

// Makes the pointer visible at PointerX, PointerY (nothing if it already is).
void ShowPointer();
void HidePointer();
// Puts the pointer at PointerX, PointerY (and the graphics cursor with it).
void MovePointer();

// Without a mouse: draws the arrow at the pointer after saving exactly the
// pixels it covers (fewer at the right and bottom edges). Nothing with a
// mouse, with a negative PointerX or while the pointer is hidden.
void DrawArrow();
// Without a mouse: puts the saved pixels back if the arrow is drawn.
void EraseArrow();
