// A text field of fixed capacity: one length byte and up to N bytes of code page 1252 text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vg {

template <std::size_t N> class ShortString {
    static_assert(N >= 1 && N <= 255);

public:
    static constexpr std::size_t capacity = N;
    static constexpr std::size_t storedSize = N + 1; // bytes in a file record

    ShortString() = default;
    // Takes code page 1252 bytes; text beyond the capacity is cut off.
    explicit ShortString(std::string_view bytes) { Assign(bytes); }

    void Assign(std::string_view bytes)
    {
        text_.assign(bytes.substr(0, std::min(bytes.size(), N)));
    }
    void Clear() { text_.clear(); }

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    std::size_t length() const { return text_.size(); }
    bool empty() const { return text_.empty(); }

    // Reads the stored form; a length byte above the capacity is taken as the capacity.
    static ShortString FromBytes(const std::uint8_t* bytes)
    {
        ShortString s;
        const std::size_t len = std::min<std::size_t>(bytes[0], N);
        s.text_.assign(reinterpret_cast<const char*>(bytes + 1), len);
        return s;
    }
    // Writes the stored form; the bytes behind the text are written as zeros.
    void WriteTo(std::uint8_t* out) const
    {
        out[0] = static_cast<std::uint8_t>(text_.size());
        std::memset(out + 1, 0, N);
        std::memcpy(out + 1, text_.data(), text_.size());
    }

    friend bool operator==(const ShortString& a, const ShortString& b)
    {
        return a.text_ == b.text_;
    }

private:
    std::string text_;
};

} // namespace vg
