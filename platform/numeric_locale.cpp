// The C library's numeric locale, kept "C" once Qt has started.
#include <clocale>

#include "platform/layer.h"

namespace layer {

void KeepNumbersInCLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace layer
