// Numbers of activity files: the same value as from_chars gives, on its quick path too;
// nothing that is not a finite number.
#include "exchange/readers/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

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
