// The text routines: fields, counting, cutting, quoting and replacing.
#include "util/TextUtilities.h"

#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

// n counts fields from 1; the expected field keeps any blanks around it.
struct FieldCase {
    const char* text;
    const char* delimiter;
    int n;
    const char* field;
};

class GetFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(GetFieldTest, PicksTheField)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(GetField(c.text, c.delimiter, c.n), c.field);
}

// Only the delimiter itself is removed, so field 2 of "Rat, Bat, Spider" keeps its leading space
// as " Bat".
INSTANTIATE_TEST_SUITE_P(
    Cases, GetFieldTest,
    testing::Values(
        FieldCase{"Rat, Bat, Spider", ",", 1, "Rat"}, FieldCase{"Rat, Bat, Spider", ",", 2, " Bat"},
        FieldCase{"Rat, Bat, Spider", ",", 3, " Spider"},
        FieldCase{"Tahoma|Arial|MS Sans Serif", "|", 3, "MS Sans Serif"},
        FieldCase{"Tahoma|Arial|MS Sans Serif", "|", 1, "Tahoma"},
        // No delimiter at all: the whole text, whatever n is.
        FieldCase{"Tahoma", "|", 1, "Tahoma"}, FieldCase{"Tahoma", "|", 5, "Tahoma"},
        FieldCase{"", ",", 2, ""},
        // Empty fields between, before and after delimiters.
        FieldCase{"a,,c", ",", 2, ""}, FieldCase{",b", ",", 1, ""}, FieldCase{"a,", ",", 2, ""},
        // n of 1 or less is the first field.
        FieldCase{"a,b,c", ",", 0, "a"}, FieldCase{"a,b,c", ",", -3, "a"},
        // Past the last field the stepping wraps to the first
        // field, and to the empty text where it lands on the last.
        FieldCase{"a,b,c", ",", 4, "a"}, FieldCase{"a,b,c", ",", 5, "b"},
        FieldCase{"a,b,c", ",", 6, ""}, FieldCase{"a,b,c", ",", 7, "a"},
        FieldCase{"a,b,c", ",", 30002, "b"},
        // A longer delimiter is stepped over whole.
        FieldCase{"one::two::three", "::", 2, "two"},
        FieldCase{"one::two::three", "::", 3, "three"}, FieldCase{"a||||b", "||", 2, ""},
        FieldCase{"a||||b", "||", 3, "b"}, FieldCase{"a||||b", "||", 4, "a"},
        // An empty delimiter never occurs.
        FieldCase{"a,b", "", 2, "a,b"}));

// From n = 4 onward the results cycle a, b, empty every 3 steps. So 30002, which leaves 2 when
// divided by 3, gives b, and 2147483647, which leaves 1, gives a.
TEST(GetFieldTest, HugeFieldNumbersEndQuickly)
{
    // Wrapping is periodic, so even the largest n takes a handful of steps.
    EXPECT_EQ(GetField("a,b,c", ",", 2147483647), "a");
}

// The text, the pattern to look for, and how many times it must be found.
struct CountCase {
    const char* text;
    const char* pattern;
    std::int32_t count;
};

class CountOccurrencesTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountOccurrencesTest, CountsEveryMatch)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(CountOccurrences(c.text, c.pattern), c.count);
}

// Overlapping matches each count: aaa holds aa at positions 1 and 2, so the count is 2. A pattern
// longer than the text counts 0.
INSTANTIATE_TEST_SUITE_P(Cases, CountOccurrencesTest,
                         testing::Values(CountCase{"Tahoma|Arial|MS Sans Serif", "|", 2},
                                         CountCase{"", "|", 0}, CountCase{"abc", "x", 0},
                                         CountCase{"aaa", "aa", 2}, CountCase{"aaaa", "a", 4},
                                         CountCase{"abab", "abab", 1}, CountCase{"ab", "abc", 0},
                                         // An empty pattern would otherwise match forever.
                                         CountCase{"abc", "", 0}, CountCase{"", "", 0}));

// from and to are 1-based positions, and both ends are included.
struct MidCase {
    const char* text;
    std::int32_t from;
    std::int32_t to;
    const char* result;
};

class MidRangeTest : public testing::TestWithParam<MidCase> {};

TEST_P(MidRangeTest, CutsBetweenPositions)
{
    const MidCase& c = GetParam();
    EXPECT_EQ(MidRange(c.text, c.from, c.to), c.result);
}

// Positions 1 to 6 of the font list give all six letters of Tahoma. A from below 1 starts at 1,
// and a to past the end stops at the end. A from after to, or a range wholly outside the text,
// gives the empty text. Even the int32 extremes still give the whole of abc.
INSTANTIATE_TEST_SUITE_P(Cases, MidRangeTest,
                         testing::Values(MidCase{"Tahoma|Arial|MS Sans Serif", 1, 6, "Tahoma"},
                                         MidCase{"Tahoma|Arial|MS Sans Serif", 8, 12, "Arial"},
                                         MidCase{"abcdef", 3, 2, ""}, MidCase{"abcdef", 4, 1, ""},
                                         MidCase{"abcdef", 5, 99, "ef"},
                                         MidCase{"abcdef", 7, 9, ""}, MidCase{"abcdef", 0, 2, "ab"},
                                         MidCase{"abcdef", -5, -1, ""},
                                         MidCase{"abc", -2147483647 - 1, 2147483647, "abc"},
                                         MidCase{"", 1, 1, ""}));

// The separator and minus sign can be passed in, and default to "," and "-". INT64_MIN has no
// positive counterpart, so it is checked on its own.
TEST(TextRoutinesTest, DigitsInThreesGroupsEveryValue)
{
    EXPECT_EQ(DigitsInThrees(0), "0");
    EXPECT_EQ(DigitsInThrees(999), "999");
    EXPECT_EQ(DigitsInThrees(1000), "1,000");
    EXPECT_EQ(DigitsInThrees(-1234567, "."), "-1.234.567");
    // Separator and minus may be multi-byte UTF-8 text. 200 has no group to split, so only the
    // minus shows.
    EXPECT_EQ(DigitsInThrees(-200, "\u00a0", "\u2212"), "\u2212200");
    EXPECT_EQ(DigitsInThrees(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(TextRoutinesTest, TrimAtNulCutsAtTheFirstNul)
{
    // The length 15 is given so the string keeps its embedded NULs and the junk after them.
    EXPECT_EQ(TrimAtNul(std::string("C:\\Games\0\0junk", 15)), "C:\\Games");
    EXPECT_EQ(TrimAtNul(std::string("\0x", 2)), "");
    EXPECT_EQ(TrimAtNul("no nul"), "no nul");
}

// The same 1-based inclusive range as MidRange, plus the text to put in its place.
struct ReplaceRangeCase {
    const char* text;
    std::int32_t from;
    std::int32_t to;
    const char* insert;
    const char* result;
};

class ReplaceRangeTest : public testing::TestWithParam<ReplaceRangeCase> {};

TEST_P(ReplaceRangeTest, SplicesTheInsert)
{
    const ReplaceRangeCase& c = GetParam();
    EXPECT_EQ(ReplaceRange(c.text, c.from, c.to, c.insert), c.result);
}

// Positions 2 to 4 of abcdef are bcd, so XY in their place gives aXYef. A from past the end
// appends, a to past the end is cut to the end, and a range ending at 0 inserts at the front.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceRangeTest,
                         testing::Values(ReplaceRangeCase{"abcdef", 2, 4, "XY", "aXYef"},
                                         ReplaceRangeCase{"abcdef", 1, 6, "", ""},
                                         ReplaceRangeCase{"abcdef", 3, 2, "-",
                                                          "ab-cdef"}, // pure insertion
                                         ReplaceRangeCase{"abcdef", 7, 6, "!", "abcdef!"},
                                         ReplaceRangeCase{"abcdef", 5, 99, "Z", "abcdZ"},
                                         ReplaceRangeCase{"abcdef", -4, 0, ">", ">abcdef"},
                                         ReplaceRangeCase{"abcdef", 99, 99, "+", "abcdef+"}));

// Positions count from 1 and are 0 when there is no match; for LastPosBefore, the match must start
// before limit.
struct LastPosCase {
    const char* text;
    const char* pattern;
    std::int32_t limit; // for LastPosBefore
    std::int32_t last;
    std::int32_t lastBefore;
};

class LastPosTest : public testing::TestWithParam<LastPosCase> {};

TEST_P(LastPosTest, FindsTheLastMatch)
{
    const LastPosCase& c = GetParam();
    EXPECT_EQ(LastPos(c.text, c.pattern), c.last);
    EXPECT_EQ(LastPosBefore(c.text, c.pattern, c.limit), c.lastBefore);
}

// In C:\a\b.txt the backslashes are at 3 and 5. A limit of 5 finds 3, and a limit of 3 finds none.
// In aaaa, aa last starts at 3, and below a limit of 3 it starts at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastPosTest,
    testing::Values(LastPosCase{"C:\\a\\b.txt", "\\", 99, 5, 5},
                    LastPosCase{"C:\\a\\b.txt", "\\", 5, 5, 3},
                    LastPosCase{"C:\\a\\b.txt", "\\", 3, 5, 0}, LastPosCase{"abc", "x", 9, 0, 0},
                    LastPosCase{"aaaa", "aa", 99, 3, 3}, LastPosCase{"aaaa", "aa", 3, 3, 2},
                    LastPosCase{"abc", "", 9, 0, 0}, LastPosCase{"", "a", 9, 0, 0}));

TEST(TextRoutinesTest, RemoveCharactersKeepsTheRestInOrder)
{
    // Every character listed in the second argument is removed wherever it appears.
    EXPECT_EQ(RemoveCharacters("a-b_c-d", "-_"), "abcd");
    EXPECT_EQ(RemoveCharacters("abc", ""), "abc");
    EXPECT_EQ(RemoveCharacters("aaa", "a"), "");
}

struct QuoteCase {
    const char* text;
    const char* quoted;
    const char* unquoted;
};

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, AddsAndTakesOffQuotes)
{
    const QuoteCase& c = GetParam();
    EXPECT_EQ(Quote(c.text), c.quoted);
    EXPECT_EQ(Unquote(c.text), c.unquoted);
}

// Quote adds only the quote that is missing at each end, and Unquote takes one off each end that
// has one. A lone quote counts as both ends, so Quote leaves it as it is and Unquote empties it.
// Three quotes unquote to the middle one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteTest,
    testing::Values(QuoteCase{"abc", "\"abc\"", "abc"}, QuoteCase{"\"abc\"", "\"abc\"", "abc"},
                    QuoteCase{"\"abc", "\"abc\"", "abc"}, QuoteCase{"abc\"", "\"abc\"", "abc"},
                    QuoteCase{"", "\"\"", ""}, QuoteCase{"\"", "\"", ""},
                    QuoteCase{"\"\"", "\"\"", ""}, QuoteCase{"\"\"\"", "\"\"\"", "\""}));

struct ReplaceAllCase {
    const char* text;
    const char* find;
    const char* replacement;
    bool matchCase;
    const char* result;
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, ReplacesEachMatchOnce)
{
    const ReplaceAllCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement, c.matchCase), c.result);
}

// Without matchCase, every case variant is replaced by the replacement exactly as given. Matches
// are taken from the left without overlap, so aaaa with aa becomes bb.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(ReplaceAllCase{"a cat and a cat", "cat", "dog", true, "a dog and a dog"},
                    ReplaceAllCase{"Cat CAT cat", "cat", "dog", true, "Cat CAT dog"},
                    ReplaceAllCase{"Cat CAT cat", "cat", "dog", false, "dog dog dog"},
                    // A replacement holding the find text is not searched again.
                    ReplaceAllCase{"aaa", "a", "aa", true, "aaaaaa"},
                    ReplaceAllCase{"x", "x", "xxx", false, "xxx"},
                    ReplaceAllCase{"abcabc", "abc", "", true, ""},
                    ReplaceAllCase{"aaaa", "aa", "b", true, "bb"},
                    ReplaceAllCase{"abc", "", "z", true, "abc"},
                    ReplaceAllCase{"", "a", "b", true, ""},
                    ReplaceAllCase{"text", "zzz", "y", false, "text"}));

TEST(TextRoutinesTest, TrimBlanksTrimsOnlyBlanks)
{
    EXPECT_EQ(TrimBlanks("  Rat  "), "Rat");
    // Only spaces are blanks; the tab is kept.
    EXPECT_EQ(TrimBlanks("\tRat "), "\tRat");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(" a b "), "a b");
}

TEST(TextRoutinesTest, PositionOfSearchesFromStart)
{
    // Positions count from 1, and the optional third argument is where the search starts. From 3,
    // the next bc is at 5. From 6 there is none, so the result is 0. A start below 1 searches from
    // the beginning, and an empty pattern gives 0.
    EXPECT_EQ(PositionOf("abcabc", "bc"), 2);
    EXPECT_EQ(PositionOf("abcabc", "bc", 3), 5);
    EXPECT_EQ(PositionOf("abcabc", "bc", 6), 0);
    EXPECT_EQ(PositionOf("abcabc", "bc", -5), 2);
    EXPECT_EQ(PositionOf("abc", "", 1), 0);
}

} // namespace
} // namespace gloam
