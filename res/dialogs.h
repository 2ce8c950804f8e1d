// The program's dialog templates, one definition per dialog, listed in res/dialogs.cpp.
#pragma once

#include "platform/kernel/resource.h"
#include "platform/platform.h"

// Each name is a dialog's lookup name with _TEMPLATE added: "ABOUTBOX" is the first field of
// about_dialog::TEMPLATE, and res/dialogs.cpp looks its templates up by that name.
extern const DialogTemplate ABOUTBOX_TEMPLATE;
extern const DialogTemplate QUITCHECK_TEMPLATE;
extern const DialogTemplate LEGALESE_TEMPLATE;
extern const DialogTemplate ENTERDATA_TEMPLATE;
extern const DialogTemplate CALENDAR_TEMPLATE;
extern const DialogTemplate PICKDATA_TEMPLATE;
extern const DialogTemplate DELETEOK_TEMPLATE;
extern const DialogTemplate CONFIGUREGRAPH_TEMPLATE;
extern const DialogTemplate STATISTICS_TEMPLATE;
extern const DialogTemplate BROWSE_TEMPLATE;
// PRINTDIALOG is also the name the print job passes to CreateDialog for its modeless dialog with
// the abort button.
extern const DialogTemplate PRINTDIALOG_TEMPLATE;
extern const DialogTemplate IMPORTSUMMARY_TEMPLATE;
extern const DialogTemplate IMPORTPROGRESS_TEMPLATE;
extern const DialogTemplate IMPORTYEARS_TEMPLATE;
extern const DialogTemplate ALLYEARS_TEMPLATE;
