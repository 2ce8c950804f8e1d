// A window class for the layer's tests whose procedure records every message and paints
// through BeginPaint and EndPaint, as the program's main window does.
#pragma once

#include <vector>

#include "dialog_fixture.h"

namespace fixture {

inline constexpr const char* CLASS_NAME = "Footlog Test";

std::vector<Received>& WindowLog();
std::vector<Received> WindowMessages(UINT message);
std::vector<UINT> WindowMessageOrder();
const PAINTSTRUCT& LastPaint();  // what BeginPaint gave the last WM_PAINT
extern bool handleClose;         // WM_CLOSE answered 0 without closing
extern bool eraseByDefault;      // WM_ERASEBKGND left to DefWindowProc

void RegisterWindowClass();  // also clears the log
HWND CreateShownWindow();

}  // namespace fixture
