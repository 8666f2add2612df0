// Reading a whole file into document text, the same on every system: the
// part of the file store that does not depend on the system's read call.
#pragma once

#include <cerrno>
#include <cstdint>
#include <new>
#include <string>

#include "core/document.hpp"
#include "core/file_store.hpp"

namespace vyx::detail {

// Reads the whole of an open file, `size` bytes long when last looked at,
// into `bytes`. `readAt(offset, to, room, got)` reads into `to` the bytes at
// `offset`, filling all of `room` or stopping at the end of the file, sets
// `got` to their count and returns the status of the read (its failure is
// returned as it is).
//
// The buffer has room for the file, the final CR LF the text may be given,
// and one byte more, so that a file of the size seen is read with no growth
// and its end is seen by a read that does not fill the room. A file larger
// than kMaxFileSize, or one that grew past it while being read, is TooLarge.
template <typename ReadAt>
FileStatus readWholeFile(std::uint64_t size, std::string& bytes, ReadAt&& readAt) {
    if (size > kMaxFileSize) {
        return {FileError::TooLarge, EFBIG, "fstat"};
    }
    try {
        bytes.resize(static_cast<std::size_t>(size) + 3);
        std::size_t used = 0;
        for (;;) {
            if (used + 2 >= bytes.size()) {
                if (used > kMaxFileSize) {
                    return {FileError::TooLarge, EFBIG, "read"}; // it grew while being read
                }
                bytes.resize(bytes.size() * 2 + 64);
            }
            std::size_t got = 0;
            const FileStatus s =
                readAt(std::uint64_t{used}, bytes.data() + used, bytes.size() - 2 - used, got);
            if (!s.ok()) {
                return s;
            }
            used += got;
            if (got == 0 || used + 2 < bytes.size()) {
                break;
            }
        }
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        return {FileError::NoMemory, ENOMEM, "read"};
    }
    return {};
}

// Turns the bytes read into document text in `text` (and, when `raw` is
// given, keeps a copy of them as they were read there).
inline FileStatus documentText(std::string& bytes, std::string& text, std::string* raw) {
    try {
        if (raw != nullptr) {
            *raw = bytes;
        }
        toDocumentText(bytes);
    } catch (const std::bad_alloc&) {
        return {FileError::NoMemory, ENOMEM, "read"};
    }
    text.swap(bytes);
    return {};
}

} // namespace vyx::detail
