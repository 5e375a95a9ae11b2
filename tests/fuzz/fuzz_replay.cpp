// Feeds arbitrary bytes to the replay reader, in whichever form they claim
// to be.  Every input must be refused with a reason or read as a replay that
// writes back to the same replay in the text form and in a share line, and
// that plays back to a verdict.
#include "replay/Codec.h"
#include "replay/Player.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string& gameData()
{
    static const std::string text = [] {
        std::ifstream in(GLOAM_GAMEDATA_PATH, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace gloam::replay;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Decoded read = ReadAnyForm(input);
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        require(!refusal->why.empty());
        return 0;
    }
    const Replay& game = std::get<Replay>(read);
    const Decoded text = ReadText(WriteText(game));
    require(std::holds_alternative<Replay>(text) && std::get<Replay>(text) == game);
    const Decoded share = ReadShareLine(ShareLine(game));
    require(std::holds_alternative<Replay>(share) && std::get<Replay>(share) == game);
    const Verdict verdict = Verify(game, gameData());
    require(verdict.verified || !verdict.why.empty());
    return 0;
}
