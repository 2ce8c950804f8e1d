// The C library's locale around Qt's start: a UTF-8 character part chosen before Qt reads
// the environment, and the numeric part kept "C" once Qt has started.
#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/layer.h"

namespace layer {

void TakeUtf8CharacterLocale() {
    // LC_ALL set is the user's own choice, over every part: Qt is left to say what it does.
    const char* all = std::getenv("LC_ALL");
    if (all && *all) return;
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (!chosen) return;  // a locale that is not installed: Qt reports that in its own words
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
    // The same language in UTF-8 where it is installed, as Qt would take it, else C.UTF-8.
    std::string name = chosen;
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    if (!utf8 && !std::setlocale(LC_CTYPE, name.c_str())) name = "C.UTF-8";
    std::setlocale(LC_CTYPE, "C");
    if (!utf8) setenv("LC_CTYPE", name.c_str(), 1);
}

void KeepNumbersInCLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace layer
