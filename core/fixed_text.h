// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gridmark {

// A short text held in place, never on the heap; what does not fit is cut.
template <std::size_t Capacity>
class FixedText {
public:
    constexpr FixedText() = default;
    constexpr explicit FixedText(std::string_view text) { append(text); }

    constexpr void push_back(char ch)
    {
        if (size_ < Capacity)
            chars_[size_++] = ch;
    }
    constexpr void append(std::string_view text)
    {
        for (const char ch : text)
            push_back(ch);
    }

    constexpr std::string_view view() const { return {chars_.data(), size_}; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr char operator[](std::size_t i) const { return chars_[i]; }
    std::string str() const { return std::string(view()); }

    friend constexpr bool operator==(const FixedText &a, const FixedText &b) { return a.view() == b.view(); }
    friend constexpr bool operator==(const FixedText &a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, Capacity> chars_{};
    std::size_t size_ = 0;
};

} // namespace gridmark
