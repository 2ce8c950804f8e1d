// The table of the program's dialog templates, looked up by name.
#include "res/dialogs.h"

#include <vector>

std::span<const DialogTemplate> ProgramDialogs() {
    // Built on first use, after every template above has been initialised.
    static const std::vector<DialogTemplate> all = {
        ABOUTBOX_TEMPLATE,       QUITCHECK_TEMPLATE,   LEGALESE_TEMPLATE,    ENTERDATA_TEMPLATE,
        CALENDAR_TEMPLATE,       PICKDATA_TEMPLATE,    DELETEOK_TEMPLATE,    CONFIGUREGRAPH_TEMPLATE,
        STATISTICS_TEMPLATE,     BROWSE_TEMPLATE,      PRINTDIALOG_TEMPLATE, IMPORTSUMMARY_TEMPLATE,
        IMPORTPROGRESS_TEMPLATE, IMPORTYEARS_TEMPLATE, ALLYEARS_TEMPLATE,
    };
    return all;
}
