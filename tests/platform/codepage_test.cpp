// The program's texts cross into Qt as Windows-1252 and back unchanged.
#include <gtest/gtest.h>

#include "platform/layer.h"

TEST(CodePage, EveryByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        char text[2] = {static_cast<char>(b), 0};
        EXPECT_EQ(layer::ToAnsi(layer::FromAnsi(text)), std::string(text)) << b;
    }
}

TEST(CodePage, TextsOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(layer::ToAnsi(QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xe2\x98\x83")), "caf\xe9 \x80 ?");
}
