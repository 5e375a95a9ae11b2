// The path routines and the number and rectangle routines.
#include "support/ScriptedRandom.h"
#include "util/MiscUtilities.h"
#include "util/PathUtilities.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

// One path and the three parts the routines must take from it.
struct PathCase {
    const char* path;
    const char* fileName;
    const char* folder;
    const char* withoutExtension;
};

class PathPartsTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, TakesThePathApart)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(FileNameOfPath(c.path), c.fileName);
    EXPECT_EQ(FolderOfPath(c.path), c.folder);
    EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension);
}

// Quotes around a path are dropped before it is split. A path with no backslash has the folder
// ".". WithoutExtension cuts at the last dot even when that dot is in the folder, so
// C:\v1.2\readme gives C:\v1. A trailing backslash leaves an empty file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathPartsTest,
    testing::Values(
        PathCase{"C:\\Games\\save.dat", "save.dat", "C:\\Games", "C:\\Games\\save"},
        PathCase{"\"C:\\My Games\\a.b.c\"", "a.b.c", "C:\\My Games", "C:\\My Games\\a.b"},
        PathCase{"save.dat", "save.dat", ".", "save"}, PathCase{"readme", "readme", ".", "readme"},
        PathCase{"C:\\v1.2\\readme", "readme", "C:\\v1.2", "C:\\v1"},
        PathCase{"C:\\Games\\", "", "C:\\Games", "C:\\Games\\"}, PathCase{"\\", "", "", "\\"},
        PathCase{"", "", ".", ""}, PathCase{"\"\"", "", ".", ""}));

struct ExtensionCase {
    const char* name;
    const char* extension;
    const char* result;
};

class DefaultExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtensionTest, AddsTheExtensionOnlyWithoutADot)
{
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(WithDefaultExtension(c.name, c.extension), c.result);
}

// The extension is added only when the name has no dot anywhere, so C:\v1.0\save gets none. Quotes
// are stripped first, and an empty name becomes just .dat.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultExtensionTest,
                         testing::Values(ExtensionCase{"save", "dat", "save.dat"},
                                         ExtensionCase{"save.bak", "dat", "save.bak"},
                                         ExtensionCase{"\"my save\"", "dat", "my save.dat"},
                                         ExtensionCase{"C:\\v1.0\\save", "dat", "C:\\v1.0\\save"},
                                         ExtensionCase{"", "dat", ".dat"}));

struct JoinCase {
    const char* name;
    const char* folder;
    const char* result;
};

class JoinPathTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsWithOneBackslash)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(JoinPath(c.name, c.folder), c.result);
}

// A folder that ends in a backslash is not given a second one, and quotes on either part are
// removed. An empty folder still puts one backslash before the name, giving \x.
INSTANTIATE_TEST_SUITE_P(Cases, JoinPathTest,
                         testing::Values(JoinCase{"save.dat", "C:\\Games", "C:\\Games\\save.dat"},
                                         JoinCase{"save.dat", "C:\\Games\\", "C:\\Games\\save.dat"},
                                         JoinCase{"\"a b.txt\"", "\"C:\\My Games\"",
                                                  "C:\\My Games\\a b.txt"},
                                         JoinCase{"x", "", "\\x"}));

// One scripted draw and the inclusive bounds it is scaled into.
struct BetweenCase {
    float draw;
    std::int16_t low;
    std::int16_t high;
    std::int16_t result;
};

class RandomBetweenTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(RandomBetweenTest, ScalesOneDraw)
{
    const BetweenCase& c = GetParam();
    ScriptedRandom rng{c.draw};
    EXPECT_EQ(RandomBetween(rng, c.low, c.high), c.result);
    // The call used exactly the one scripted draw.
    EXPECT_TRUE(rng.exhausted());
}

// The expected values follow low + Int(draw x (high - low + 1)). For example, 0.5 over 1..6 gives
// 1 + Int(3.0) = 4, and 0.999 gives 1 + 5 = 6. The full int16 span of 65536 values must reach both
// ends: 0.99999 gives -32768 + 65535 = 32767.
INSTANTIATE_TEST_SUITE_P(Cases, RandomBetweenTest,
                         testing::Values(BetweenCase{0.0f, 1, 6, 1}, BetweenCase{0.999f, 1, 6, 6},
                                         BetweenCase{0.5f, 1, 6, 4}, BetweenCase{0.7f, 4, 4, 4},
                                         BetweenCase{0.0f, -3, 3, -3},
                                         BetweenCase{0.99999f, -32768, 32767, 32767},
                                         BetweenCase{0.0f, -32768, 32767, -32768}));

// A rectangle as given and as NormalizeRect must leave it.
struct RectCase {
    Rect given;
    Rect ordered;
};

class NormalizeRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(NormalizeRectTest, PutsCornersInOrder)
{
    Rect rect = GetParam().given;
    NormalizeRect(rect);
    EXPECT_EQ(rect, GetParam().ordered);
}

// The first and third values are put in order, and so are the second and fourth, each pair on its
// own; equal corners stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeRectTest,
                         testing::Values(RectCase{{1, 2, 3, 4}, {1, 2, 3, 4}},
                                         RectCase{{3, 2, 1, 4}, {1, 2, 3, 4}},
                                         RectCase{{1, 4, 3, 2}, {1, 2, 3, 4}},
                                         RectCase{{3, 4, 1, 2}, {1, 2, 3, 4}},
                                         RectCase{{5, 5, 5, 5}, {5, 5, 5, 5}}));

} // namespace
} // namespace gloam
