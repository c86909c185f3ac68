// Reading little-endian fields from bytes in memory without ever reading
// past them: every read says whether the bytes were there.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Left() const { return size_ - pos_; }
    size_t Position() const { return pos_; }

    // Each read fails, leaving the position, when fewer bytes are left.
    bool U8(uint8_t& value) {
        if (Left() < 1) return false;
        value = data_[pos_++];
        return true;
    }
    bool U16(uint16_t& value) {
        if (Left() < 2) return false;
        value = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool U24(uint32_t& value) {
        if (Left() < 3) return false;
        value = static_cast<uint32_t>(data_[pos_] | data_[pos_ + 1] << 8 | data_[pos_ + 2] << 16);
        pos_ += 3;
        return true;
    }
    bool U32(uint32_t& value) {
        if (Left() < 4) return false;
        value = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
                static_cast<uint32_t>(data_[pos_ + 2]) << 16 | static_cast<uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool Skip(size_t count) {
        if (Left() < count) return false;
        pos_ += count;
        return true;
    }
    bool Seek(size_t position) {
        if (position > size_) return false;
        pos_ = position;
        return true;
    }
    // A reader over the next `count` bytes, or over what is left when fewer
    // are there; the position moves past them.
    ByteReader Take(size_t count) {
        const size_t n = count < Left() ? count : Left();
        ByteReader part(data_ + pos_, n);
        pos_ += n;
        return part;
    }
    // The bytes from the position to the end, for bulk reads.
    const uint8_t* Here() const { return data_ + pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
