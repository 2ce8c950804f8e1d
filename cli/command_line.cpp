// Reading flgtool's command line with CLI11. Help and the version go to standard output;
// a usage error is one line naming what was wrong, then the usage of the verb it concerns
// (of every verb when no verb was recognised), on standard error, with exit status 2.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int USAGE_ERROR = 2;

// The verb of that name, or null.
const Verb* Find(const Verb* verbs, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == verbs[i].name) return &verbs[i];
    return nullptr;
}

// "usage: flgtool ..." for one verb, or one line for every verb when `verb` is null.
std::string Usage(const Verb* verbs, int count, const Verb* verb) {
    if (verb) return std::string("usage: flgtool ") + verb->usage + "\n";
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "       " : "usage: ") + "flgtool " + verbs[i].usage + "\n";
    return text;
}

// CLI11's help with our usage lines first, then what the verb does, and each option with
// the name of its value, the choices being in the usage line and the option's text.
class UsageFormatter : public CLI::Formatter {
public:
    UsageFormatter(const Verb* verbs, int count) : verbs_(verbs), count_(count) {
        label("Positionals", "Arguments");
    }
    std::string make_usage(const CLI::App* app, std::string) const override {
        return Usage(verbs_, count_, Find(verbs_, count_, app->get_name())) + "\n" + app->get_description() +
               "\n";
    }
    std::string make_description(const CLI::App*) const override { return ""; }
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_positional() || option->get_type_size() == 0) return "";
        return " " + option->get_type_name();
    }

private:
    const Verb* verbs_;
    int count_;
};

// What was wrong, in one line: CLI11's own words, except for an unknown verb or an
// argument nothing expected, which are named plainly.
std::string Complaint(const CLI::ParseError& error, const CLI::App& app, const CLI::App* verb) {
    const std::vector<std::string> extra = app.remaining(true);
    if (!extra.empty() &&
        (verb || error.get_name() == "ExtrasError" || error.get_name() == "RequiredError")) {
        const std::string& first = extra.front();
        if (first.size() > 1 && first[0] == '-') return "unknown option '" + first + "'";
        return verb ? "unexpected argument '" + first + "'" : "unknown verb '" + first + "'";
    }
    if (!verb && error.get_name() == "RequiredError") return "no verb given";
    // CLI11 says "--what: 1 required TEXT missing".
    if (error.get_name() == "ArgumentMismatch") {
        const std::string what = error.what();
        return what.substr(0, what.find(':')) + " needs a value";
    }
    return error.what();
}

}  // namespace

int RunCommandLine(const Verb* verbs, int count, int argc, char** argv) {
    CLI::App app("Looks into Footlog database files (.flg) and prints them, without a display.", "flgtool");
    app.formatter(std::make_shared<UsageFormatter>(verbs, count));
    app.set_version_flag("--version", "flgtool " FOOTLOG_VERSION, "Print the version and exit");
    app.require_subcommand(1);
    // An option given twice takes the last value, as it always did.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    std::vector<CLI::App*> commands;
    std::vector<VerbRun> runs;
    for (int i = 0; i < count; ++i) {
        commands.push_back(app.add_subcommand(verbs[i].name, verbs[i].summary));
        commands.back()->group("Verbs");
        runs.push_back(verbs[i].declare(*commands.back()));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return 0;
    } catch (const CLI::ParseError& error) {
        const CLI::App* verb = nullptr;
        for (const CLI::App* command : commands)
            if (command->parsed()) verb = command;
        const std::string name = verb ? " " + verb->get_name() : "";
        std::fprintf(stderr, "flgtool%s: %s\n", name.c_str(), Complaint(error, app, verb).c_str());
        const Verb* which = verb ? Find(verbs, count, verb->get_name()) : nullptr;
        std::fputs(Usage(verbs, count, which).c_str(), stderr);
        return USAGE_ERROR;
    }
    for (int i = 0; i < count; ++i)
        if (commands[i]->parsed()) return runs[i]();
    return USAGE_ERROR;
}
