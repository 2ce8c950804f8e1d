// Running without a display, for the program's command-line companion: no window is ever
// shown, every message box is answered at once (OK, or No where it asks), and the texts of
// the boxes are kept so that the companion can print what the program would have said.
#pragma once

#include <cstddef>
#include <string>

#include "platform/wintypes.h"

void SetHeadless(BOOL headless);

// How many message boxes were shown since the process started; with HeadlessMessage, a
// caller notes the count before a call and prints the boxes that call showed.
std::size_t HeadlessMessageCount();
// The text of the index-th box, in the program's code page.
std::string HeadlessMessage(std::size_t index);
