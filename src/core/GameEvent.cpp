/*
 * Turns each game input into a call on Game and converts events to and from their one-line text
 * form. The Forms table, indexed by EventKind, gives each kind its command word and, for the two
 * tick kinds, a fixed second word. EventWord and EventText read that table forwards, and
 * ParseEvent searches it backwards once key, mouse and tick, the forms that take arguments, are
 * handled. Coordinates are written with to_chars in shortest form and read with from_chars, so a
 * float written by EventText parses back to the same value.
 */
#include "core/GameEvent.h"

#include "core/Game.h"
#include "util/TextUtilities.h"

#include <array>
#include <charconv>
#include <cmath>

namespace gloam {

namespace {

// One row per EventKind; a kind with an empty argument is written as its word alone, or with the
// key code or coordinates that EventText adds.
struct Form {
    std::string_view word;
    // The second word of the two-word forms ("tick game").
    std::string_view argument;
};

// Indexed by EventKind.
constexpr std::array<Form, EventKindCount> Forms = {{
    {"start", {}},
    {"yes", {}},
    {"no", {}},
    {"exit", {}},
    {"newgame", {}},
    {"key", {}},
    {"mouse", {}},
    {"fight", {}},
    {"magic", {}},
    {"potion", {}},
    {"tick", "game"},
    {"tick", "delay"},
    {"pause", {}},
    {"resume", {}},
    {"autopause", {}},
    {"autoresume", {}},
}};

// Keeps at most four words and ignores the rest of the line. The longest form has three words
// ("mouse X Y"), so a fourth word always makes the argument count wrong: "mouse 1 2 3 4" gives
// count 4, three arguments, and is refused.
std::array<std::string_view, 4> splitWords(std::string_view line, std::size_t& count)
{
    // Four are enough to tell every form from a line with too many words.
    std::array<std::string_view, 4> words{};
    count = 0;
    std::size_t i = 0;
    while (i < line.size() && count < words.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words[count++] = line.substr(start, i - start);
    }
    return words;
}

// A window coordinate: a finite decimal number such as 12 or 40.5, read as
// the nearest float so that EventText's shortest form reads back exactly.
std::optional<float> parseCoordinate(std::string_view text)
{
    // An empty word and a leading '+' are refused before parsing.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    float f = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    // from_chars accepts "inf" and "nan", so isfinite refuses them; the end check refuses trailing
    // text such as "12px"; an out-of-range error refuses values such as "1e50".
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(f) ||
        std::fabs(f) > MaxCoordinate)
        return std::nullopt;
    return f;
}

void appendCoordinate(std::string& text, float value)
{
    std::array<char, 32> buffer{};
    // With no format given, to_chars writes the shortest text that reads back to the same float:
    // 40.5 gives "40.5", 212 gives "212".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

} // namespace

std::optional<LoadError> ApplyEvent(Game& game, const GameEvent& event, std::string_view gameData)
{
    // Each kind calls one Game handler. Only Start returns the load result; every other case
    // breaks and returns nothing.
    switch (event.kind) {
    case EventKind::Start:
        return game.Load(gameData);
    case EventKind::Yes:
        game.YesClicked();
        break;
    case EventKind::No:
        game.NoClicked();
        break;
    case EventKind::Exit:
        game.ExitClicked();
        break;
    case EventKind::NewGame:
        game.NewGameChosen();
        break;
    case EventKind::Key:
        game.KeyDown(event.key);
        break;
    case EventKind::Mouse:
        game.MouseUp(event.x, event.y);
        break;
    case EventKind::Fight:
        game.FightButton();
        break;
    case EventKind::Magic:
        game.MagicButton();
        break;
    case EventKind::Potion:
        game.PotionButton();
        break;
    case EventKind::GameTick:
        game.GameTimerTick();
        break;
    case EventKind::DelayTick:
        game.DelayTimerTick();
        break;
    case EventKind::Pause:
        game.PauseGame();
        break;
    case EventKind::Resume:
        game.ResumeGame();
        break;
    case EventKind::AutoPause:
        game.AutoPauseGame();
        break;
    case EventKind::AutoResume:
        game.AutoResumeGame();
        break;
    }
    return std::nullopt;
}

std::string_view EventWord(EventKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A value outside the table gives "?" instead of indexing past its end.
    return index < Forms.size() ? Forms[index].word : std::string_view("?");
}

std::string EventText(const GameEvent& event)
{
    const auto index = static_cast<std::size_t>(event.kind);
    if (index >= Forms.size())
        return "?";
    std::string text(Forms[index].word);
    // The tick kinds take their second word from the table. Key adds its code, so keyDown(37)
    // gives "key 37". Mouse adds both coordinates, as in "mouse 40.5 212".
    if (!Forms[index].argument.empty()) {
        text += ' ';
        text += Forms[index].argument;
    } else if (event.kind == EventKind::Key) {
        text += ' ';
        text += std::to_string(event.key);
    } else if (event.kind == EventKind::Mouse) {
        text += ' ';
        appendCoordinate(text, event.x);
        text += ' ';
        appendCoordinate(text, event.y);
    }
    return text;
}

ParsedEvent ParseEvent(std::string_view line)
{
    // The length is checked before the '\r' is removed, so a trailing '\r' counts toward
    // MaxEventLine.
    if (line.size() > MaxEventLine)
        return {std::nullopt, "a line longer than " + std::to_string(MaxEventLine) + " bytes"};
    // Removes the carriage return of a CRLF line so the last word compares equal.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t count = 0;
    const auto words = splitWords(line, count);
    // A line of only spaces and tabs also lands here.
    if (count == 0)
        return {std::nullopt, "empty command"};
    const std::string_view command = words[0];
    const std::size_t argumentCount = count - 1;
    // Returns an empty string when the count matches, else the message. For example, "yes now"
    // gives "yes takes no arguments", and a bare "key" gives "key takes the form 'key CODE'".
    const auto wantArguments = [&](std::size_t n, std::string_view form) -> std::string {
        if (argumentCount == n)
            return {};
        return std::string(command) + " takes " +
               (n == 0 ? std::string("no arguments") : "the form '" + std::string(form) + "'");
    };
    const auto refuse = [](std::string why) { return ParsedEvent{std::nullopt, std::move(why)}; };

    // These three come before the table search, which would require "key" and "mouse" to have no
    // arguments and cannot tell the two "tick" rows apart.
    if (command == "key") {
        if (auto e = wantArguments(1, "key CODE"); !e.empty())
            return refuse(e);
        const auto code = ParseInteger(words[1]);
        // The bounds 0..MaxKeyCode keep the cast to int32 exact.
        if (!code || *code < 0 || *code > MaxKeyCode)
            return refuse("key wants a key code from 0 to " + std::to_string(MaxKeyCode) +
                          ", not '" + std::string(words[1]) + "'");
        return {GameEvent::keyDown(static_cast<std::int32_t>(*code)), {}};
    }
    if (command == "mouse") {
        if (auto e = wantArguments(2, "mouse X Y"); !e.empty())
            return refuse(e);
        const auto x = parseCoordinate(words[1]);
        const auto y = parseCoordinate(words[2]);
        if (!x || !y)
            return refuse("mouse wants two window coordinates, not '" + std::string(words[1]) +
                          " " + std::string(words[2]) + "'");
        return {GameEvent::mouseUp(*x, *y), {}};
    }
    if (command == "tick") {
        if (auto e = wantArguments(1, "tick game|delay"); !e.empty())
            return refuse(e);
        if (words[1] == "game")
            return {GameEvent::of(EventKind::GameTick), {}};
        if (words[1] == "delay")
            return {GameEvent::of(EventKind::DelayTick), {}};
        return refuse("tick wants game or delay, not '" + std::string(words[1]) + "'");
    }
    // Reached only by words that take no arguments. Because Forms is indexed by EventKind, the
    // matching index converts straight back to the kind.
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        if (Forms[i].word != command)
            continue;
        if (auto e = wantArguments(0, ""); !e.empty())
            return refuse(e);
        return {GameEvent::of(static_cast<EventKind>(i)), {}};
    }
    return refuse("unknown command '" + std::string(command) + "'");
}

} // namespace gloam
