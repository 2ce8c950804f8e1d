// The program's entry point: the main window's class, the command line as the database to
// open, the main window and the message loop.
#include <cstring>

#include "app/main_window.h"
#include "state/display_unit.h"
#include "state/shell.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    appInstance = instance;
    if (!previous) {
        WNDCLASS windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WINDOWPROC;
        windowClass.cbClsExtra = 0;
        windowClass.cbWndExtra = 0;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIcon(instance, "DefaultIcon");
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
        windowClass.lpszMenuName = "MainMenu";
        windowClass.lpszClassName = APP_NAME;
        RegisterClass(&windowClass);
    }

    // The whole command line is the path, unchanged. One too long for databasePath is
    // refused rather than cut short, since a shortened path could name another file.
    databasePath[0] = '\0';
    if (commandLine && std::strlen(commandLine) < DATABASE_PATH_SIZE)
        std::strcpy(databasePath, commandLine);
    else if (commandLine)
        ShowError("File name is too long.");

    // The session starts in the unit the desktop measures in; nothing remembers another.
    TakeDesktopUnit();

    HWND window = CreateWindow(APP_NAME, APP_NAME, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
