#include "Script.h"

#include "Json.h"
#include "StateJson.h"
#include "util/TextUtilities.h"

#include <charconv>
#include <optional>
#include <vector>

namespace gloam::sim {

namespace {

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<bool> parseFlag(std::string_view text)
{
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::string errorLine(std::string_view message)
{
    JsonWriter json;
    json.beginObject().field("error", message).endObject();
    return json.take();
}

// The settable numbers and the ranges a game can bring them to, so a test
// aid can never put the game where its tables would be read out of bounds or
// where the rules' next step would wrap a number around.
struct Settable {
    std::string_view name;
    std::int32_t GameState::*member;
    std::int64_t min, max;
};

// The strongest blow: a level 7 monster's 7 five-sided dice against armor 1.
constexpr std::int64_t StrongestBlow = 7 * 5 - 2 * 1;
// The lowest health a game ends with: a blow that fell on 1 health left.
constexpr std::int64_t LowestHealth = 1 - StrongestBlow;
// The most potions or crystals a game could hold: every find takes a search
// and its pause, so no game of ten minutes comes near this.
constexpr std::int64_t MostCarried = 9999;
// How far below zero penalties can drive the clock before its next tick ends
// the game: less than the whole ten minutes.
constexpr std::int64_t LowestTimeLeft = -600;

constexpr Settable SettableNumbers[] = {
    {"Health", &GameState::Health, LowestHealth, 100},
    {"ManaCrystals", &GameState::ManaCrystals, 0, MostCarried},
    {"WeaponLevel", &GameState::WeaponLevel, 1, 7},
    {"ArmorLevel", &GameState::ArmorLevel, 1, 7},
    {"SpellLevel", &GameState::SpellLevel, 1, 7},
    {"Potions", &GameState::Potions, 0, MostCarried},
    {"TimeLeft", &GameState::TimeLeft, LowestTimeLeft, 600},
};

} // namespace

ScriptSession::ScriptSession(std::uint32_t seed, std::string_view gameData)
    : m_rng(seed), m_game(m_view, m_rng), m_gameData(gameData)
{
    m_view.attach(m_game.state());
}

std::string ScriptSession::lineTooLong()
{
    return errorLine("a line longer than " + std::to_string(MaxLineBytes) +
                     " bytes: not read, nothing changed");
}

std::string ScriptSession::stateLine()
{
    JsonWriter json;
    WriteState(json, m_game.state(), m_view);
    m_view.clearSounds();
    return json.take();
}

std::string ScriptSession::setVariable(std::string_view name, std::string_view value)
{
    GameState& s = m_game.state();
    if (name == "HasKey" || name == "HasMap") {
        const auto flag = parseFlag(value);
        if (!flag)
            return "set " + std::string(name) + " wants true or false, not '" + std::string(value) +
                   "'";
        (name == "HasKey" ? s.HasKey : s.HasMap) = *flag;
        return {};
    }
    for (const auto& settable : SettableNumbers) {
        if (settable.name != name)
            continue;
        const auto n = ParseInteger(value);
        if (!n || *n < settable.min || *n > settable.max)
            return "set " + std::string(name) + " wants a whole number from " +
                   std::to_string(settable.min) + " to " + std::to_string(settable.max) +
                   ", not '" + std::string(value) + "'";
        s.*settable.member = static_cast<std::int32_t>(*n);
        return {};
    }
    return "set: unknown variable '" + std::string(name) +
           "' (Health, ManaCrystals, WeaponLevel, ArmorLevel, SpellLevel, Potions, TimeLeft, "
           "HasKey, HasMap)";
}

std::string ScriptSession::run(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const auto words = splitWords(line);
    if (words.empty())
        return errorLine("empty command");
    const std::string_view command = words.front();
    const bool aid = command == "set" || command == "state";
    ParsedEvent parsed;
    if (!aid) {
        parsed = ParseEvent(line);
        // An unknown word is told before anything else.
        if (!parsed.event && parsed.error.starts_with("unknown command"))
            return errorLine(parsed.error);
    }

    if (command == "state") {
        if (words.size() != 1)
            return errorLine("state takes no arguments");
        return stateLine();
    }
    if (m_view.ended())
        return errorLine("the program has ended");
    if (command == "start") {
        if (!parsed.event)
            return errorLine(parsed.error);
        if (m_started)
            return errorLine("already started");
        if (const auto error = ApplyEvent(m_game, *parsed.event, m_gameData))
            return errorLine(error->message());
        m_started = true;
        return stateLine();
    }
    if (!m_started)
        return errorLine("not started: the first command must be start");
    if (command == "set") {
        if (words.size() != 3)
            return errorLine("set takes the form 'set NAME VALUE'");
        if (auto e = setVariable(words[1], words[2]); !e.empty())
            return errorLine(e);
        return stateLine();
    }
    if (!parsed.event)
        return errorLine(parsed.error);
    if (auto why = refusal(*parsed.event); !why.empty())
        return errorLine(why);
    ApplyEvent(m_game, *parsed.event);
    return stateLine();
}

std::string ScriptSession::refusal(const GameEvent& event) const
{
    // Only what the window could deliver: a click on a shown control, a
    // tick of a running timer, the player's pause when it can be taken.
    const auto hidden = [&](Control control) -> std::string {
        if (m_view.visible(control))
            return {};
        return std::string(ControlNameText(control)) + " is not visible";
    };
    switch (event.kind) {
    case EventKind::Yes:
        return hidden(Control::YesButton);
    case EventKind::No:
        return hidden(Control::NoButton);
    case EventKind::Fight:
        return hidden(Control::FightButton);
    case EventKind::Magic:
        return hidden(Control::MagicButton);
    case EventKind::Potion:
        return hidden(Control::PotionButton);
    case EventKind::GameTick:
    case EventKind::DelayTick: {
        const bool gameTimer = event.kind == EventKind::GameTick;
        // A stopped timer raises no event.
        if ((gameTimer ? m_view.gameTimer() : m_view.delayTimer()).enabled)
            return {};
        return std::string(gameTimer ? "GameTimer" : "DelayTimer") + " is not enabled" +
               (m_game.paused() ? " (the game is paused)" : "");
    }
    case EventKind::Pause:
        if (m_game.paused())
            return "the game is already paused";
        if (!m_game.mayPause())
            return "pause works only during an adventure";
        return {};
    case EventKind::Resume:
        return m_game.paused() ? std::string() : "the game is not paused";
    default:
        return {};
    }
}

} // namespace gloam::sim
