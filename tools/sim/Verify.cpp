// `verify`: every replay played through the real rules with no display, one
// verdict a line.  A file is read only up to the largest replay there can
// be, so no input, however large or hostile, costs more than that.
#include "Commands.h"
#include "Json.h"

#include "replay/Codec.h"
#include "replay/Player.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace gloam::sim {

namespace {

// The values rise with severity, and RunVerify keeps the largest one over all files, so the exit
// code is the worst verdict: one file that differs and one that is unreadable give 2.
enum Status { Verified = 0, Differs = 1, Unreadable = 2, OtherRules = 3 };

// Reads at most MaxReplayBytes + 1 bytes, so that a larger input is told
// as such without being held.
bool readBounded(std::istream& in, std::string& content)
{
    // One byte past the largest replay: if the read stops at Limit, the input is known to be too
    // large, and verifyOne refuses it by size alone.
    constexpr std::size_t Limit = replay::MaxReplayBytes + 1;
    content.clear();
    // One 64 KiB chunk is reused for every read, and each read asks only for the room left below
    // Limit, so content never grows past Limit.
    std::string chunk(64 * 1024, '\0');
    while (content.size() < Limit) {
        const std::size_t want = std::min(chunk.size(), Limit - content.size());
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        // gcount counts the bytes actually read, so the short last read at end of input is kept.
        content.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // A failed stream here is either end of input or a real error, and only badbit counts as
        // unreadable, so a short file returns true with all of its bytes.
        if (!in)
            return !in.bad();
    }
    // Limit was reached without end of input, and the size check in verifyOne turns this into a
    // refusal.
    return true;
}

// Every path writes exactly one JSON object, from beginObject to endObject, and returns the status
// that goes with it.
Status verifyOne(const std::string& name, std::string_view content, std::string_view gameData,
                 JsonWriter& json)
{
    json.beginObject().field("file", name);
    const auto refuse = [&](Status status, std::string_view why) {
        json.field("result", "refused").field("reason", why).endObject();
        return status;
    };
    // This is only true when readBounded stopped at its limit.
    if (content.size() > replay::MaxReplayBytes)
        return refuse(Unreadable, "larger than any replay: not read");
    // ReadAnyForm gives either a Refusal or a Replay; a refusal of kind OtherRules maps to status
    // OtherRules, and any other kind maps to Unreadable.
    const replay::Decoded decoded = replay::ReadAnyForm(content);
    if (const auto* refusal = std::get_if<replay::Refusal>(&decoded))
        return refuse(refusal->kind == replay::Refusal::Kind::OtherRules ? OtherRules : Unreadable,
                      refusal->why);
    const replay::Replay& game = std::get<replay::Replay>(decoded);
    const replay::Verdict verdict = replay::Verify(game, gameData);
    if (verdict.verified) {
        json.field("result", "verified")
            .field("outcome", replay::OutcomeWord(game.outcome))
            .field("score", game.score)
            .field("seed", game.seed)
            .field("events", static_cast<std::int64_t>(game.events.size()))
            .endObject();
        return Verified;
    }
    json.field("result", "differs");
    // The event field is written only when verdict.event is greater than zero.
    if (verdict.event > 0)
        json.field("event", static_cast<std::int64_t>(verdict.event));
    json.field("reason", verdict.why)
        .field("recorded_score", verdict.recordedScore)
        .field("replayed_score", verdict.replayedScore)
        .endObject();
    return Differs;
}

} // namespace

// Writes one JSON line per entry of options.files, in order; "-" reads the given input stream, and
// any other name is opened as a binary file.
int RunVerify(const Options& options, std::string_view gameData, std::istream& in,
              std::ostream& out, std::ostream& err)
{
    int status = Verified;
    JsonWriter json;
    std::string content;
    for (const std::string& name : options.files) {
        // Stays Unreadable when the input cannot be read, so a failed read still raises the exit
        // status.
        Status result = Unreadable;
        if (name == "-") {
            if (readBounded(in, content))
                result = verifyOne(name, content, gameData, json);
            else
                json.beginObject()
                    .field("file", name)
                    .field("result", "refused")
                    .field("reason", "standard input cannot be read")
                    .endObject();
        } else {
            // errno is cleared before the open, so that the message below reflects only this file;
            // if nothing set it, the generic text is used instead.
            errno = 0;
            std::ifstream file(name, std::ios::binary);
            if (file && readBounded(file, content)) {
                result = verifyOne(name, content, gameData, json);
            } else {
                const std::string why = errno != 0 ? std::strerror(errno) : "cannot be read";
                json.beginObject()
                    .field("file", name)
                    .field("result", "refused")
                    .field("reason", "cannot be read: " + why)
                    .endObject();
            }
        }
        status = std::max(status, static_cast<int>(result));
        errno = 0;
        // Each verdict is written as soon as it is made, and the writer is cleared so the next
        // file begins with an empty line.
        out << json.str() << '\n';
        json.clear();
        // A failed write stops the run at once, with exit status 1, and the remaining files are
        // not checked.
        if (!out.good()) {
            err << "gloamreach-sim: cannot write the output\n";
            return 1;
        }
    }
    out.flush();
    return status;
}

} // namespace gloam::sim
