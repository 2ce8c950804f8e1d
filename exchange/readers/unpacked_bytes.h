// The bytes a file unpacks to, held for its reader. A file unpacked whole at once fills a
// buffer of the size it declares, and that buffer is not cleared first: clearing it would
// write every byte of an import's unpacked megabytes once more before the inflater writes
// them. A file unpacked as a stream grows a string as its pieces come, and is kept as it is.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class UnpackedBytes {
public:
    UnpackedBytes() = default;
    // size bytes whose values are left unset, for an inflater to fill whole.
    static UnpackedBytes Unset(std::size_t size) {
        UnpackedBytes bytes;
        bytes.raw_.reset(new char[size]);
        bytes.size_ = size;
        return bytes;
    }
    explicit UnpackedBytes(std::string text) : text_(std::move(text)), size_(text_.size()) {}

    char* data() { return raw_ ? raw_.get() : text_.data(); }
    const char* data() const { return raw_ ? raw_.get() : text_.data(); }
    std::size_t size() const { return size_; }
    std::string_view View() const { return {data(), size_}; }

private:
    std::unique_ptr<char[]> raw_;
    std::string text_;
    std::size_t size_ = 0;
};
