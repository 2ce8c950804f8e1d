// The database holds its texts in Windows-1252, the code page the program was written for;
// a terminal wants UTF-8. These convert between the two for headless output and for paths
// given on a command line.
#pragma once

#include <cstddef>
#include <string>

// Every byte has a character: the five unassigned ones become the C1 control of their number.
std::string AnsiToUtf8(const char* text, std::size_t length);
// Characters outside the code page (and malformed UTF-8) become '?'.
std::string Utf8ToAnsi(const char* text);
