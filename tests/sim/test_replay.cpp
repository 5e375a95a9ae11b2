// Replays of the simulator's games: each plays back to the recorded end in
// every written form, and whatever is not such a replay gets its verdict
// line and status without harm.
#include "Commands.h"
#include "Deal.h"
#include "Play.h"

#include "core/RulesVersion.h"
#include "replay/Codec.h"
#include "replay/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

// Declared in the global namespace, matching where the embedded game data text is defined.
std::string_view EmbeddedGameData();

namespace gloam::sim {
namespace {

using replay::Replay;

// Records a non-fatal failure with the refusal's reason and returns an empty Replay, so the test
// goes on and the following comparisons fail visibly.
Replay decoded(const replay::Decoded& d)
{
    if (const auto* refusal = std::get_if<replay::Refusal>(&d))
        ADD_FAILURE() << refusal->why;
    return std::holds_alternative<Replay>(d) ? std::get<Replay>(d) : Replay{};
}

// A few dealt games of every kind the bot plays, with their replays.
std::vector<GameRecord> recordedGames(int games)
{
    // Seed 5 with replay recording switched on before any game is played; game i is dealt from
    // DealtSeed(5, i).
    PlaySession session(5, EmbeddedGameData());
    EXPECT_FALSE(session.start());
    session.recordReplays(true);
    std::vector<GameRecord> records;
    for (int i = 0; i < games; ++i)
        records.push_back(session.playDealt(i, DealtSeed(5, i)));
    return records;
}

TEST(Replays, EveryRecordedGameVerifiesInEveryForm)
{
    for (const GameRecord& record : recordedGames(24)) {
        ASSERT_FALSE(record.replay.empty());
        // Each stored replay must decode, keep the game's score, carry checks and verify against
        // the same game data, and its text form must read back equal.
        const Replay game = decoded(replay::DecodeStored(record.replay));
        EXPECT_EQ(game.score, record.score);
        EXPECT_FALSE(game.checks.empty());
        const replay::Verdict verdict = replay::Verify(game, EmbeddedGameData());
        EXPECT_TRUE(verdict.verified) << verdict.event << ": " << verdict.why;
        EXPECT_EQ(decoded(replay::ReadText(replay::WriteText(game))), game);
        const std::string share = replay::ShareLine(game);
        // The share line may only use letters, digits, '-', '_' and '.'; ReadAnyForm must accept
        // it with surrounding spaces and a newline, and must accept the stored bytes as well.
        EXPECT_EQ(share.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789-_."),
                  std::string::npos);
        EXPECT_EQ(decoded(replay::ReadAnyForm(" " + share + "\n")), game);
        EXPECT_EQ(decoded(replay::ReadAnyForm(record.replay)), game);
    }
}

// Damaged bytes and text of any kind get a verdict: never a crash or a
// hang, and a replay that starts a game of its own within it differs.
TEST(Replays, DamagedReplaysGetAVerdict)
{
    const std::string stored = recordedGames(1).front().replay;
    const std::string text = replay::WriteText(decoded(replay::DecodeStored(stored)));
    std::mt19937 random(11);
    int verdicts = 0;
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds damage the stored bytes, even rounds the text form; each overwrites one to
        // four random positions with random bytes, from a fixed seed so a failing round repeats.
        std::string damaged = i % 2 ? stored : text;
        for (std::uint32_t flips = 1 + random() % 4; flips > 0; --flips)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        const replay::Decoded read = replay::ReadAnyForm(damaged);
        // Only inputs that still read as a replay are verified; the verdict is not checked, as the
        // test only asks that verification returns.
        if (const auto* game = std::get_if<Replay>(&read)) {
            replay::Verify(*game, EmbeddedGameData());
            ++verdicts;
        }
    }
    // At least one damaged input must still read, or the verify path would go untested.
    EXPECT_GT(verdicts, 0);

    // A replay of MaxEvents NewGame events at time 0 must be rejected, with the verdict naming
    // event 1.
    Replay restless;
    restless.rules = RulesVersion;
    restless.events.assign(replay::MaxEvents, {0, GameEvent::of(EventKind::NewGame)});
    const replay::Verdict verdict = replay::Verify(restless, EmbeddedGameData());
    EXPECT_FALSE(verdict.verified);
    EXPECT_EQ(verdict.event, 1u);
}

// A folder of the test's own for the files it hands to verify.
class VerifyFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the process id so parallel test processes do not share files.
        m_dir =
            std::filesystem::temp_directory_path() / ("gloam-verify-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // One dealt game, decoded and written as text, is the base that every file case damages.
        m_game = decoded(replay::DecodeStored(recordedGames(1).front().replay));
        m_text = replay::WriteText(m_game);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes in binary mode so bytes arrive unchanged, and returns the path for verify.
    std::string file(const std::string& name, const std::string& content) const
    {
        const auto path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // input feeds standard input for a "-" file name; only standard output is handed back, err is
    // dropped.
    int verify(const std::vector<std::string>& files, std::string& out,
               const std::string& input = {}) const
    {
        Options options;
        options.command = Command::Verify;
        options.files = files;
        std::istringstream in(input);
        std::ostringstream lines, err;
        const int status = RunVerify(options, EmbeddedGameData(), in, lines, err);
        out = lines.str();
        return status;
    }

    std::filesystem::path m_dir;
    Replay m_game;
    std::string m_text;
};

TEST_F(VerifyFiles, AGoodReplayFromAFileAndFromStandardInput)
{
    std::string out;
    // The same game given twice, as a text file and as a share line on standard input; both must
    // verify for status 0, and the second result is named "-".
    EXPECT_EQ(verify({file("good.txt", m_text), "-"}, out, replay::ShareLine(m_game)), 0) << out;
    EXPECT_NE(out.find("\"result\":\"verified\""), std::string::npos);
    EXPECT_NE(out.find("\"file\":\"-\",\"result\":\"verified\""), std::string::npos) << out;
}

struct BadFile {
    std::string name;
    int status;
    std::string expected; // part of its verdict line
};

class RefusedFiles : public VerifyFiles, public testing::WithParamInterface<BadFile> {
protected:
    // Builds the damaged content for each case name; missing gets no file written at all.
    std::string content(const std::string& name) const
    {
        std::string text = m_text;
        if (name == "other-rules") {
            // Replaces the value after " rules " with 999, the mismatch that expects status 3.
            const auto at = text.find(" rules ") + 7;
            return text.replace(at, text.find(' ', at) - at, "999");
        }
        if (name == "truncated")
            return text.substr(0, text.rfind('\n', text.size() * 2 / 3) + 1);
        if (name == "truncated-bytes") {
            const std::string bytes = replay::EncodeStored(m_game);
            // Drops the last 9 bytes of the binary form.
            return bytes.substr(0, bytes.size() - 9);
        }
        if (name == "one-event-changed") {
            // The first move the player made goes the other way.
            for (const char* from : {" key 38\n", " key 40\n", " key 37\n", " key 39\n"}) {
                if (const auto at = text.find(from); at != std::string::npos)
                    return text.replace(
                        at, 8, from == std::string(" key 40\n") ? " key 38\n" : " key 40\n");
            }
            const auto at = text.find(" mouse ");
            return text.replace(at, 7, " mouse 1");
        }
        if (name == "score-changed") {
            const auto at = text.find(" score ") + 7;
            // The score value becomes 123456, which the verdict echoes as recorded_score.
            return text.replace(at, text.find(' ', at) - at, "123456");
        }
        if (name == "not-a-replay")
            return "Gloamreach high scores\n1. 9400\n";
        if (name == "enormous-line")
            return text.substr(0, text.find('\n') + 1) + "0 " + std::string(1 << 20, 'x') + "\n";
        if (name == "enormous-file")
            return std::string(replay::MaxReplayBytes + 10, 'G');
        if (name == "bad-share-line")
            return std::string(replay::SharePrefix) + "AAAA*AAA";
        return {};
    }
};

std::string fileCaseName(const testing::TestParamInfo<BadFile>& row)
{
    // Test names may not contain '-', so each becomes '_'.
    std::string name = row.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

TEST_P(RefusedFiles, GetTheirLineAndStatus)
{
    std::string out;
    const BadFile& bad = GetParam();
    const std::string path =
        bad.name == "missing" ? (m_dir / "missing").string() : file(bad.name, content(bad.name));
    // Status 1 means the replay differs, 2 that it was refused or unreadable, 3 another rules
    // version; each file gets exactly one verdict line.
    EXPECT_EQ(verify({path}, out), bad.status) << out;
    EXPECT_NE(out.find(bad.expected), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFiles,
                         testing::Values(BadFile{"other-rules", 3, "rules version 999"},
                                         BadFile{"truncated", 2, "cut short"},
                                         BadFile{"truncated-bytes", 2, "\"result\":\"refused\""},
                                         BadFile{"one-event-changed", 1,
                                                 "\"result\":\"differs\",\"event\":"},
                                         BadFile{"score-changed", 1, "\"recorded_score\":123456"},
                                         BadFile{"not-a-replay", 2, "not a replay"},
                                         BadFile{"enormous-line", 2, "longer than 200 characters"},
                                         BadFile{"enormous-file", 2, "larger than any replay"},
                                         BadFile{"bad-share-line", 2, "damaged share line"},
                                         BadFile{"missing", 2, "cannot be read: No such file"}),
                         fileCaseName);

} // namespace
} // namespace gloam::sim
