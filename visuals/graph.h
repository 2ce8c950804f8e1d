// The three graphs of the view window, on the screen or on a printer page.
#pragma once

#include <cstdint>

#include "platform/platform.h"

void DrawGraph(HDC dc, int w, int h, std::uint8_t graphKind, int forPrinter);
