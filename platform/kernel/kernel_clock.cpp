// The system's millisecond clock, for work that decides how long it has been going on (an
// import shows its progress once it has taken half a second).
#include <chrono>

#include "platform/layer.h"

DWORD GetTickCount() {
    // A test's time moves only as the test says: by its step at each call, from 0 at Reset.
    auto& script = layer::Script();
    if (script.active) {
        const DWORD now = script.clockTicks;
        script.clockTicks += script.clockStep;
        return now;
    }
    // Wraps after 49.7 days, as the platform's does; callers subtract, which wraps too.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
