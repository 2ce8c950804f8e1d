// The start-up probes' common hook: notices the first painted frame of the process's main
// window (a QMainWindow) from outside the program, through an application-wide event filter,
// and then quits the way the probed program quits.
#pragma once

// Installs the filter on the application being constructed (call it from a
// Q_COREAPP_STARTUP_FUNCTION). After the first frame of the main window has been painted,
// once the event loop is back, quit() is called. With requireCentral the frame must have
// painted the window's central widget too, or the process exits at once with status 3, so
// the bench never times a start that did not show what it claims. A process still
// running a minute later is ended by the alarm signal.
void QuitAfterFirstPaint(void (*quit)(), bool requireCentral);
