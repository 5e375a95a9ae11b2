/*
 * Checks the JSON helpers: AppendJsonString must quote and escape a string, and JsonWriter must
 * place commas in nested objects and arrays, print numbers in plain fixed form with trailing zeros
 * trimmed, and start empty again after take().
 */
#include "Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gloam::sim {
namespace {

// One escaping row: the name labels the generated test, and expected is the whole literal
// including its surrounding quotes.
struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

class JsonEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscape, WritesValidStringLiteral)
{
    std::string out;
    AppendJsonString(out, GetParam().input);
    EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEscape,
    testing::Values(EscapeCase{"plain", "Orc", "\"Orc\""},
                    EscapeCase{"quoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                    EscapeCase{"lineBreaks", "one\r\n\r\ntwo", "\"one\\r\\n\\r\\ntwo\""},
                    EscapeCase{"tabAndControls", std::string("\t\x01\x1f\x7f\b\f", 6),
                               "\"\\t\\u0001\\u001f\\u007f\\b\\f\""},
                    EscapeCase{"nulByte", std::string("a\0b", 3), "\"a\\u0000b\""},
                    EscapeCase{"bulletKept", " \xE2\x80\xA2 a potion",
                               "\" \xE2\x80\xA2 a potion\""},
                    EscapeCase{"fourByteKept", "\xF0\x9F\x97\xA1", "\"\xF0\x9F\x97\xA1\""},
                    EscapeCase{"strayContinuation", "a\x80z", "\"a\\ufffdz\""},
                    EscapeCase{"truncatedAtEnd", "a\xE2\x80", "\"a\\ufffd\\ufffd\""},
                    EscapeCase{"overlong", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
                    EscapeCase{"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
                    EscapeCase{"latin1Byte", "caf\xE9", "\"caf\\ufffd\""}),
    [](const auto& row) { return std::string(row.param.name); });

// After key() the next value gets no comma, and an empty [] or {} still takes a comma before it
// inside its parent array.
TEST(JsonWriter, PlacesCommasInNestedContainers)
{
    JsonWriter json;
    json.beginObject().field("a", 1).key("b").beginArray();
    json.value(true).value(false).beginArray().endArray().beginObject().endObject();
    json.endArray().field("c", "x").key("d").null().endObject();
    EXPECT_EQ(json.str(), R"({"a":1,"b":[true,false,[],{}],"c":"x","d":null})");
}

// take() hands back the text and leaves the writer empty, so the later array is neither prefixed
// by the old object nor by a comma.
TEST(JsonWriter, TakeStartsAfresh)
{
    JsonWriter json;
    json.beginObject().field("a", 1).endObject();
    EXPECT_EQ(json.take(), R"({"a":1})");
    json.beginArray().value(2).endArray();
    EXPECT_EQ(json.str(), "[2]");
}

struct NumberCase {
    double value;
    int decimals;
    const char* expected;
};

class JsonNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumber, WritesShortestFixedForm)
{
    JsonWriter json;
    json.value(GetParam().value, GetParam().decimals);
    EXPECT_EQ(json.str(), GetParam().expected);
}

// decimals caps the fraction: 6013.816 keeps three digits, 2.0 loses its point, -0.0001 rounds to
// 0 without a minus, 24023.7 at zero places rounds up to 24024, the exact tie -12.25 at one place
// gives -12.2, and NaN or infinity become null.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNumber,
    testing::Values(NumberCase{4735.5, 3, "4735.5"}, NumberCase{6013.816, 3, "6013.816"},
                    NumberCase{2.0, 3, "2"}, NumberCase{-0.0001, 3, "0"},
                    NumberCase{24023.7, 0, "24024"}, NumberCase{-12.25, 1, "-12.2"},
                    NumberCase{std::numeric_limits<double>::quiet_NaN(), 3, "null"},
                    NumberCase{std::numeric_limits<double>::infinity(), 3, "null"}));

TEST(JsonWriter, HugeNumberIsWrittenInFull)
{
    JsonWriter json;
    // 1e300 must come out as 301 digits with no exponent and no fraction; only the first four are
    // compared.
    json.value(1e300, 3);
    EXPECT_EQ(json.str().size(), 301u);
    EXPECT_EQ(json.str().substr(0, 4), "1000");
}

TEST(JsonWriter, Int64Extremes)
{
    JsonWriter json;
    // The int64 minimum has no positive int64 counterpart, so its magnitude must still print
    // exactly.
    json.beginArray()
        .value(std::numeric_limits<std::int64_t>::min())
        .value(std::numeric_limits<std::int32_t>::max())
        .endArray();
    EXPECT_EQ(json.str(), "[-9223372036854775808,2147483647]");
}

} // namespace
} // namespace gloam::sim
