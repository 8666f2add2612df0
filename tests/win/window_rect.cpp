// Prints the outer rectangle and the frame of the visible top-level window
// whose title starts with the given text, as Windows reports them:
//   LEFT TOP WIDTH HEIGHT resizable|fixed maximize|nomaximize
// The zip's smoke run compares it with the main window's place. Exit status 1
// when no such window is found, 2 on a usage error.
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

struct Search {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window) || GetParent(window) != nullptr) {
        return TRUE;
    }
    wchar_t title[512];
    const int length = GetWindowTextW(window, title, 512);
    if (length >= 0 &&
        std::wstring(title, static_cast<std::size_t>(length)).starts_with(search->prefix)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window_rect TITLE-PREFIX\n", stderr);
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fputs("window_rect: no such window\n", stderr);
        return 1;
    }
    RECT rect{};
    GetWindowRect(search.found, &rect);
    const LONG_PTR style = GetWindowLongPtrW(search.found, GWL_STYLE);
    std::printf("%ld %ld %ld %ld %s %s\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, (style & WS_THICKFRAME) != 0 ? "resizable" : "fixed",
                (style & WS_MAXIMIZEBOX) != 0 ? "maximize" : "nomaximize");
    return 0;
}
