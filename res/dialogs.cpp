// The table of the program's dialog templates, looked up by name. Each dialog is described
// once, in its header under res/dialogs/: its controls' names and its template.
#include "platform/kernel/resource.h"
#include "res/dialogs/about_box_template.h"
#include "res/dialogs/all_years_template.h"
#include "res/dialogs/browse_template.h"
#include "res/dialogs/calendar_template.h"
#include "res/dialogs/configure_graph_template.h"
#include "res/dialogs/delete_ok_template.h"
#include "res/dialogs/enter_data_template.h"
#include "res/dialogs/import_progress_template.h"
#include "res/dialogs/import_summary_template.h"
#include "res/dialogs/import_years_template.h"
#include "res/dialogs/legalese_template.h"
#include "res/dialogs/pick_data_template.h"
#include "res/dialogs/print_dialog_template.h"
#include "res/dialogs/quit_check_template.h"
#include "res/dialogs/statistics_template.h"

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
