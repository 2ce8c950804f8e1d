// The scripted user's records and queues, and the code page of the program's texts.
#include <cstring>

#include "platform/layer.h"

namespace layer {

// A function-local static, so one ScriptState is built on first use and shared by every accessor
// below; Reset overwrites it in place, so references handed out earlier stay valid but their
// contents change.
ScriptState& Script() {
    static ScriptState state;
    return state;
}

// Kept apart from ScriptState, so the wholesale assignment in Reset does not drop the registered
// hooks.
static std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Hooks are appended and never removed; they run in the order they were registered, and a hook
// registered twice runs twice.
void OnReset(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

// Windows-1252: 0x80..0x9F carry typographic characters; five of them are unassigned and
// show as the C1 control of the same number, so every byte has a character and back.
static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one byte per character. Bytes below 0x80 and from 0xA0 up become the code point of the
// same number, and 0x80..0x9F go through kHigh, so byte 0x93 takes kHigh[0x13]. A null text gives
// an empty string, and a negative length means the text ends at its NUL.
QString FromAnsi(const char* text, int length) {
    if (!text) return {};
    if (length < 0) length = static_cast<int>(std::strlen(text));
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return out;
}

// Inverse of FromAnsi. Code points below 0x80 and 0xA0..0xFF are their own byte; anything else is
// searched for in kHigh and written as 0x80 plus its index, or as '?' when absent. So U+0080,
// which is not in the table, and each half of a surrogate pair both come out as '?'.
std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u) mapped = static_cast<char>(0x80 + i);
        out.push_back(mapped);
    }
    return out;
}

// Uppercases ASCII letters only; bytes from 0x80 up stay as they are, and null gives an empty
// string. Dialog scripts, bitmap overrides and resource failures are keyed through it, so they
// match names in any case.
std::string Upper(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The address of a static gives a non-null handle that is the same on every call and is never
// dereferenced here.
HINSTANCE AppInstance() {
    static int token;
    return reinterpret_cast<HINSTANCE>(&token);
}

}  // namespace layer

namespace scripted {

// The headless flag is read before the state is replaced and then written back, so it survives a
// reset; every other field returns to its start value.
void Reset() {
    auto& s = layer::Script();
    bool headless = s.headless;
    // Assigning a default-constructed state clears every queue, record, override and injected
    // failure in one step.
    s = layer::ScriptState{};
    s.active = true;
    s.headless = headless;
    // A test sees a desktop that measures in miles, whatever the machine's locale says.
    s.measureSystem = 1;
    // Hooks run after the fresh state is in place, so a hook that reads Script() sees the start
    // values.
    for (auto& hook : layer::ResetHooks()) hook();
}

const std::vector<ShownBox>& ShownBoxes() { return layer::Script().boxes; }
const std::vector<UINT>& Beeps() { return layer::Script().beeps; }
const std::vector<std::string>& Failures() { return layer::Script().failures; }
std::string CurrentCursor() { return layer::Script().cursor; }
// Returned by value, so the caller gets a copy that later dialogs do not change.
std::vector<std::string> OpenedDialogs() { return layer::Script().openedDialogs; }
std::vector<std::string> HelpRequests() { return layer::Script().helpRequests; }
// Answers are queued and used in order, one per message box.
void AnswerNextMessageBox(int answer) { layer::Script().boxAnswers.push_back(answer); }
void ScriptDialog(const std::string& templateName, std::vector<Step> steps) {
    // The template name is uppercased here so that it can match a dialog opened under any case.
    layer::Script().dialogScripts.emplace_back(layer::Upper(templateName.c_str()), std::move(steps));
}
void WhenIdle(std::function<void()> step) { layer::Script().idleSteps.push_back(std::move(step)); }
// Single files, multiple files and cancels share one queue of optionals, with nullopt meaning
// cancel, so they are used in the order they were queued.
void ChooseFileNext(const std::string& path) { layer::Script().fileChoices.emplace_back(std::vector{path}); }
void ChooseFilesNext(const std::vector<std::string>& paths) {
    layer::Script().fileChoices.emplace_back(paths);
}
void CancelFileDialogNext() { layer::Script().fileChoices.emplace_back(std::nullopt); }
void ChooseFolderNext(const std::string& path) { layer::Script().folderChoices.emplace_back(path); }
void CancelFolderDialogNext() { layer::Script().folderChoices.emplace_back(std::nullopt); }
const std::vector<ShownFileDialog>& ShownFileDialogs() { return layer::Script().fileDialogs; }
void ChoosePrinterNext(const PrinterChoice& choice) { layer::Script().printerChoices.emplace_back(choice); }
void CancelPrintDialogNext() { layer::Script().printerChoices.emplace_back(std::nullopt); }
std::string OfferedPrintFile() { return layer::Script().offeredPrintFile; }
void DuringHandOver(HandOverMoment moment, std::function<void()> step) {
    // There is one slot per moment; a second call for the same moment replaces the step queued
    // earlier.
    layer::Script().handOverSteps[moment] = std::move(step);
}
// Goes into the same queue as ChoosePrinterNext and CancelPrintDialogNext, so its place among them
// decides which print dialog it answers.
void UsePrintDialogNext(std::function<void()> whileOpen) {
    PrinterChoice choice;
    choice.kind = PrinterChoice::Dialog;
    choice.whileOpen = std::move(whileOpen);
    layer::Script().printerChoices.emplace_back(std::move(choice));
}
void SetSpoolerPatience(int milliseconds) { layer::Script().spoolerPatienceMs = milliseconds; }
void SetSpoolerAnswerTime(int milliseconds) { layer::Script().spoolerAnswerMs = milliseconds; }
void SetWaitAtExit(int milliseconds) { layer::Script().exitWaitMs = milliseconds; }
void SetClockStep(DWORD milliseconds) { layer::Script().clockStep = milliseconds; }
void SetDisplayDepth(int bitsPixel, int planes) {
    layer::Script().depthBits = bitsPixel;
    layer::Script().depthPlanes = planes;
}
void SetMeasurementSystem(int measure) { layer::Script().measureSystem = measure; }
void FailAllocation(int n) { layer::Script().failAllocIn = n; }
void FailWrite(int n) { layer::Script().failWriteIn = n; }
void FailFlush() { layer::Script().failFlush = true; }
void FailClose() { layer::Script().failClose = true; }
const std::vector<std::string>& FileSteps() { return layer::Script().fileSteps; }
void OverrideBitmap(const std::string& name, std::vector<BYTE> bytes) {
    // A later override for the same name, in any case, replaces the earlier bytes.
    layer::Script().bitmapOverrides[layer::Upper(name.c_str())] = std::move(bytes);
}
void FailResource(const std::string& name, int stage) {
    layer::Script().resourceFailures[layer::Upper(name.c_str())] = stage;
}
void SetHeadless(bool headless) { layer::Script().headless = headless; }

}  // namespace scripted
