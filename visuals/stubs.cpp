// TEMPORARY: placeholders so that everything links while the visuals are being written.
#include "visuals/background.h"
#include "visuals/configure.h"
#include "visuals/graph.h"

void LoadBackground(HWND) {}
UINT ReadResourceBytes(void*, WORD, int, LPCSTR) { return 0; }
int LoadDibWithPalette(HWND, LPCSTR) { return 0; }
void PaintBackground(HDC, const RECT*) {}
void DrawGraph(HDC, int, int, std::uint8_t, int) {}
BOOL CONFIGUREDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
