// Thousands of damaged copies of the shipped game data document, made from a
// fixed seed: each one either loads or is refused with a line inside it.
#include "data/GameData.h"
#include "support/DocumentLines.h"
#include "support/GameDataFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gloam {
namespace {

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_engine(seed) {}

    std::string mutate(std::string doc)
    {
        const std::uint32_t edits = 1 + below(3);
        for (std::uint32_t i = 0; i < edits; ++i)
            doc = mutateOnce(std::move(doc));
        return doc;
    }

private:
    std::uint32_t below(std::size_t n)
    {
        return n == 0 ? 0 : static_cast<std::uint32_t>(m_engine() % n);
    }

    std::string mutateOnce(std::string doc)
    {
        static const char* const numbers[] = {"2147483648", "-2147483649", "99999999999999999999",
                                              "",           " ",           "-",
                                              "+",          "x",           "1e3",
                                              "0x10",       "-0",          "1.5",
                                              "\t7",        "2147483647",  "-2147483648",
                                              "49",         "-1",          "100",
                                              "0"};
        if (doc.empty())
            return "*";
        auto parts = splitLines(doc);
        const std::size_t at = below(parts.size());
        switch (below(9)) {
        case 0: // flip a byte
            doc[below(doc.size())] ^= static_cast<char>(1u << below(8));
            return doc;
        case 1: // truncate
            doc.resize(below(doc.size() + 1));
            return doc;
        case 2: // delete a line
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at));
            return joinLines(parts);
        case 3: // duplicate a line
            parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), parts[at]);
            return joinLines(parts);
        case 4: // swap two lines
            std::swap(parts[at], parts[below(parts.size())]);
            return joinLines(parts);
        case 5: { // replace a number-like run or a comma field with an odd value
            std::string& line = parts[at];
            const std::size_t comma = line.find(',', below(line.size() + 1));
            const std::string value = numbers[below(std::size(numbers))];
            if (comma == std::string::npos) {
                line = (line.empty() ? std::string("*") : line.substr(0, 1)) + value;
            } else {
                const std::size_t next = line.find(',', comma + 1);
                line = line.substr(0, comma + 1) + value +
                       (next == std::string::npos ? "" : line.substr(next));
            }
            return joinLines(parts);
        }
        case 6: { // damage a section marker
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (parts[(at + i) % parts.size()].rfind("*", 0) == 0 &&
                    parts[(at + i) % parts.size()].size() > 5 &&
                    std::isupper(static_cast<unsigned char>(parts[(at + i) % parts.size()][2]))) {
                    parts[(at + i) % parts.size()][1 + below(4)] = '_';
                    break;
                }
            return joinLines(parts);
        }
        case 7: // a stray line break
            doc.insert(below(doc.size() + 1), below(2) ? "\r\n" : (below(2) ? "\r" : "\n"));
            return doc;
        default: // strip or add the item mark of a line
            if (!parts[at].empty() && parts[at][0] == '*')
                parts[at].erase(0, 1);
            else
                parts[at].insert(0, "*");
            return joinLines(parts);
        }
    }

    std::mt19937 m_engine;
};

TEST(GameDataMutationTest, EveryDamagedDocumentLoadsOrIsRefusedWithinIt)
{
    // Never crash, hang or read outside the document; refusals name a line
    // of the document (or the line count, when it ended early).
    Mutator mutator(20240611u);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 5000; ++round) {
        const std::string doc = mutator.mutate(ShippedDocument());
        GameTables tables;
        tables.SpellNames[3] = "before";
        const auto error = LoadGameData(doc, tables);
        if (error) {
            ++refused;
            ASSERT_GE(error->line, 0) << "round " << round;
            ASSERT_LE(static_cast<std::size_t>(error->line), splitLines(doc).size())
                << "round " << round << ": " << error->message();
            ASSERT_FALSE(error->expected.empty());
            ASSERT_EQ(tables.SpellNames[3], "before") << "round " << round;
        } else {
            ++loaded;
            // Whatever loaded still keeps the values the rules depend on.
            for (const RoomInfo& room : tables.RoomTable) {
                ASSERT_GE(room.Icon, 0) << "round " << round;
                ASSERT_LE(room.Icon, 48) << "round " << round;
                ASSERT_LE(room.Difficulty, 1) << "round " << round;
                ASSERT_GE(room.TreasureMin, 0) << "round " << round;
                ASSERT_LE(room.MonstersMin, room.MonstersMax) << "round " << round;
            }
        }
    }
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
    // Both outcomes occur, so the mutations neither wreck nor spare everything.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace gloam
