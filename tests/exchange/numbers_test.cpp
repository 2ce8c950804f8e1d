// Numbers of activity files: the same value as from_chars gives, on its quick path too;
// nothing that is not a finite number.
#include "exchange/readers/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace {

TEST(Numbers, TheQuickPathGivesFromCharsValue) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-180, 180);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(i % 12), coordinate(random));
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        const Result<double> value = ParseNumber(text);
        ASSERT_TRUE(value) << text;
        ASSERT_EQ(*value, expected) << text;
    }
    for (const char* text :
         {"123456789012345", "0.000000000000001", "999999999999999.9", "-0", "1.", ".5", "  48.1370000 ",
          "+2000", "1e3", "1234567890123456789", "0.1234567890123456789"}) {
        double expected = 0;
        std::string_view view = text;
        while (view.front() == ' ' || view.front() == '+') view.remove_prefix(1);
        while (view.back() == ' ') view.remove_suffix(1);
        std::from_chars(view.data(), view.data() + view.size(), expected);
        const Result<double> value = ParseNumber(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, expected) << text;
    }
}

// A text in a block of its own size, so that a sanitised build sees any read past its end.
std::vector<char> Exactly(std::string_view text) { return {text.begin(), text.end()}; }

// A track point's coordinate is read by the word; anything of another shape is declined and
// read the long way. Either gives from_chars' value.
TEST(Numbers, TheWordPathReadsCoordinatesAsFromCharsDoes) {
    const struct {
        const char* text;
        bool byWord;
    } cases[] = {
        {"48.1370133", true},         {"-122.4194155", true}, {"-0.0000001", true},
        {"1234567.12345678", true},   {"0.00000000", true},   {"-999999.9", true},
        {"12345678.1234567", false},  // the point past the first eight bytes
        {"1.123456789", false},       // nine places
        {"1234567.123456789", false}, {"-1.5", false},        {"-9999999.9", false},
        {"48,1370133", false},        {"48.13701x3", false},  {"48..1370133", false},
        {"48.1370133.", false},       {"-.13701330", false},  {"4813701.", false},
        {"-48-13701", false},         {"48.137 013", false},  {"/8.1370133", false},
        {"48.1370:33", false},
    };
    for (const auto& c : cases) {
        const std::vector<char> text = Exactly(c.text);
        const std::string_view view(text.data(), text.size());
        double byWord = 0, expected = 0;
        EXPECT_EQ(ParseCoordinateText(view, byWord), c.byWord) << c.text;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
        const bool isNumber = error == std::errc{} && end == view.data() + view.size();
        const Result<double> value = ParseNumberText(view);
        ASSERT_EQ(static_cast<bool>(value), isNumber) << c.text;
        if (c.byWord) {
            EXPECT_EQ(std::memcmp(&byWord, &expected, sizeof expected), 0) << c.text;
        }
        if (value) {
            EXPECT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << c.text;
        }
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-180, 180);
    char printed[64];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(printed, sizeof printed, "%.*f", static_cast<int>(i % 12), coordinate(random));
        const std::vector<char> text = Exactly(printed);
        const std::string_view view(text.data(), text.size());
        double expected = 0;
        std::from_chars(view.data(), view.data() + view.size(), expected);
        const Result<double> value = ParseNumberText(view);
        ASSERT_TRUE(value) << printed;
        ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << printed;
    }
}

TEST(Numbers, WhatIsNoNumber) {
    for (const char* text :
         {"", " ", "-", ".", "nan", "inf", "-infinity", "1e999", "12abc", "1.2.3", "--1", "0x10", "1,5"}) {
        EXPECT_FALSE(ParseNumber(text)) << text;
        EXPECT_FALSE(ParseNumber(std::string_view(text))) << text;
    }
    EXPECT_FALSE(ParseNumber(std::string_view("12\0ab", 5)));  // a CSV field may hold a NUL
    // More digits than the quick path takes go to from_chars.
    const std::string nines(40, '9');
    double expected = 0;
    std::from_chars(nines.data(), nines.data() + nines.size(), expected);
    const Result<double> value = ParseNumber(nines.c_str());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, expected);
}

}  // namespace
