// The styles the dialog templates share, so that each template line says what a control is
// in a word. Only the templates' layouts use them (`using namespace template_parts` inside a
// dialog's `layout`), so a procedure that takes a dialog's control names does not get them.
#pragma once

#include "platform/kernel/resource.h"
#include "platform/platform.h"

namespace template_parts {
constexpr DWORD FRAME = SS_BLACKFRAME;
constexpr DWORD ICON = SS_ICON;
constexpr DWORD PUSH = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD EDIT = ES_LEFT | WS_BORDER | WS_TABSTOP;
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
constexpr DWORD GROUPBOX = BS_GROUPBOX;
constexpr DWORD MODAL_WITH_CAPTION = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
}  // namespace template_parts
