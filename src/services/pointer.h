// The pointer: the kit's mouse cursor, or a drawn 12 x 16 arrow when no mouse
// driver is present.
#pragma once

void ShowPointer();
void HidePointer();
// Puts the pointer at PointerX, PointerY (and the graphics cursor with it).
void MovePointer();
