// The table of the program's dialog templates, looked up by name. Each dialog is described
// once, in its header under res/dialogs/: its controls' names and its template.
#include "platform/kernel/resource.h"
#include "res/dialogs/about_box.h"
#include "res/dialogs/all_years.h"
#include "res/dialogs/browse.h"
#include "res/dialogs/calendar.h"
#include "res/dialogs/configure_graph.h"
#include "res/dialogs/delete_ok.h"
#include "res/dialogs/enter_data.h"
#include "res/dialogs/import_progress.h"
#include "res/dialogs/import_summary.h"
#include "res/dialogs/import_years.h"
#include "res/dialogs/legalese.h"
#include "res/dialogs/pick_data.h"
#include "res/dialogs/print_dialog.h"
#include "res/dialogs/quit_check.h"
#include "res/dialogs/statistics.h"

namespace {
constexpr DialogTemplate kDialogs[] = {
    about_dialog::TEMPLATE,           quit_check_dialog::TEMPLATE,   legalese_dialog::TEMPLATE,
    enter_data_dialog::TEMPLATE,      calendar_dialog::TEMPLATE,     pick_data_dialog::TEMPLATE,
    delete_ok_dialog::TEMPLATE,       configure_dialog::TEMPLATE,    statistics_dialog::TEMPLATE,
    browse_dialog::TEMPLATE,          print_dialog::TEMPLATE,        import_summary_dialog::TEMPLATE,
    import_progress_dialog::TEMPLATE, import_years_dialog::TEMPLATE, all_years_dialog::TEMPLATE,
};
}  // namespace

std::span<const DialogTemplate> ProgramDialogs() { return kDialogs; }
