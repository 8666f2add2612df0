// Holds a file open the way another program would, for the file store's tests
// on Windows: file_holder MODE PATH MILLISECONDS (-1: until ended).
// It prints "ready" on standard output once the file is open, then waits and
// closes it. MODE says how it opened the file:
//   read         read access, sharing read
//   read-delete  read access, sharing read and delete
//   read-write   read access, sharing read and write (the C runtime's fopen)
//   mapped       as read-write, and the file mapped into memory
//   write        read and write access, sharing read
//   shared       read access, sharing read, write and delete (a virus scanner)
//   exclusive    read access, no sharing
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: file_holder MODE PATH MILLISECONDS\n", stderr);
        return 2;
    }
    const wchar_t* mode = argv[1];
    DWORD access = GENERIC_READ;
    DWORD share = 0;
    bool map = false;
    if (std::wcscmp(mode, L"read") == 0) {
        share = FILE_SHARE_READ;
    } else if (std::wcscmp(mode, L"read-delete") == 0) {
        share = FILE_SHARE_READ | FILE_SHARE_DELETE;
    } else if (std::wcscmp(mode, L"read-write") == 0) {
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    } else if (std::wcscmp(mode, L"mapped") == 0) {
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        map = true;
    } else if (std::wcscmp(mode, L"write") == 0) {
        access |= GENERIC_WRITE;
        share = FILE_SHARE_READ;
    } else if (std::wcscmp(mode, L"shared") == 0) {
        share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    } else if (std::wcscmp(mode, L"exclusive") != 0) {
        std::fputs("file_holder: unknown mode\n", stderr);
        return 2;
    }
    HANDLE file =
        CreateFileW(argv[2], access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "file_holder: cannot open: error %lu\n", GetLastError());
        return 1;
    }
    HANDLE mapping = nullptr;
    const void* view = nullptr;
    if (map) {
        mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (view == nullptr) {
            std::fprintf(stderr, "file_holder: cannot map: error %lu\n", GetLastError());
            return 1;
        }
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const long ms = std::wcstol(argv[3], nullptr, 10);
    Sleep(ms < 0 ? INFINITE : static_cast<DWORD>(ms));
    if (view != nullptr) {
        UnmapViewOfFile(view);
        CloseHandle(mapping);
    }
    CloseHandle(file);
    return 0;
}
