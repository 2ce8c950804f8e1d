// What every fuzz target shares: the layer started headless once per process with the
// scripted user reset before each input, a private scratch folder for files, and the
// check that stops the run (and keeps the input) when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Call first for every input: starts Qt offscreen the first time, then puts the layer's
// scripted user back to its start (boxes recorded and answered, no injected failures).
void StartInput();

// A path in this process's scratch folder, kept in memory (/dev/shm) where there is one
// so that the saves' flushes to disk cost nothing; removed when the process ends.
std::string ScratchPath(const std::string& name);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Prints the property that failed and aborts, so that libFuzzer reports the input as a
// crash and writes it out.
[[noreturn]] void Fail(const char* file, int line, const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : fuzz::Fail(__FILE__, __LINE__, #condition))
