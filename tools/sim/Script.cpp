#include "Script.h"

#include "Json.h"
#include "StateJson.h"

#include <charconv>
#include <cmath>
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

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// A window coordinate: a finite decimal number such as 12 or 40.5.
std::optional<float> parseCoordinate(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double d = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(d) ||
        std::fabs(d) > 1e6)
        return std::nullopt;
    return static_cast<float>(d);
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
        const auto n = parseInteger(value);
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
    const std::size_t argumentCount = words.size() - 1;

    const auto wantArguments = [&](std::size_t n, std::string_view form) -> std::string {
        if (argumentCount == n)
            return {};
        return std::string(command) + " takes " +
               (n == 0 ? std::string("no arguments") : "the form '" + std::string(form) + "'");
    };

    static constexpr std::string_view Known[] = {"start", "yes",   "no",     "key",   "mouse",
                                                 "fight", "magic", "potion", "tick",  "exit",
                                                 "set",   "state", "pause",  "resume"};
    bool known = false;
    for (const auto k : Known)
        known = known || k == command;
    if (!known)
        return errorLine("unknown command '" + std::string(command) + "'");

    if (command == "state") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        return stateLine();
    }
    if (m_view.ended())
        return errorLine("the program has ended");
    if (command == "start") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        if (m_started)
            return errorLine("already started");
        if (const auto error = m_game.Load(m_gameData))
            return errorLine(error->message());
        m_started = true;
        return stateLine();
    }
    if (!m_started)
        return errorLine("not started: the first command must be start");

    if (command == "yes" || command == "no") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        const Control link = command == "yes" ? Control::YesButton : Control::NoButton;
        if (!m_view.visible(link))
            return errorLine(std::string(ControlNameText(link)) + " is not visible");
        if (command == "yes")
            m_game.YesClicked();
        else
            m_game.NoClicked();
        return stateLine();
    }
    if (command == "fight" || command == "magic" || command == "potion") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        const Control button = command == "fight"   ? Control::FightButton
                               : command == "magic" ? Control::MagicButton
                                                    : Control::PotionButton;
        if (!m_view.visible(button))
            return errorLine(std::string(ControlNameText(button)) + " is not visible");
        if (button == Control::FightButton)
            m_game.FightButton();
        else if (button == Control::MagicButton)
            m_game.MagicButton();
        else
            m_game.PotionButton();
        return stateLine();
    }
    if (command == "key") {
        if (auto e = wantArguments(1, "key CODE"); !e.empty())
            return errorLine(e);
        const auto code = parseInteger(words[1]);
        if (!code || *code < 0 || *code > 65535)
            return errorLine("key wants a key code from 0 to 65535, not '" + std::string(words[1]) +
                             "'");
        m_game.KeyDown(static_cast<int>(*code));
        return stateLine();
    }
    if (command == "mouse") {
        if (auto e = wantArguments(2, "mouse X Y"); !e.empty())
            return errorLine(e);
        const auto x = parseCoordinate(words[1]);
        const auto y = parseCoordinate(words[2]);
        if (!x || !y)
            return errorLine("mouse wants two window coordinates, not '" + std::string(words[1]) +
                             " " + std::string(words[2]) + "'");
        m_game.MouseUp(*x, *y);
        return stateLine();
    }
    if (command == "tick") {
        if (auto e = wantArguments(1, "tick game|delay"); !e.empty())
            return errorLine(e);
        if (words[1] != "game" && words[1] != "delay")
            return errorLine("tick wants game or delay, not '" + std::string(words[1]) + "'");
        const bool gameTimer = words[1] == "game";
        // A stopped timer raises no event.
        if (!(gameTimer ? m_view.gameTimer() : m_view.delayTimer()).enabled)
            return errorLine(std::string(gameTimer ? "GameTimer" : "DelayTimer") +
                             " is not enabled" + (m_game.paused() ? " (the game is paused)" : ""));
        if (gameTimer)
            m_game.GameTimerTick();
        else
            m_game.DelayTimerTick();
        return stateLine();
    }
    if (command == "pause" || command == "resume") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        // The player's pause, as the menu item or the Pause key makes it.
        if (command == "pause") {
            if (m_game.paused())
                return errorLine("the game is already paused");
            if (!m_game.mayPause())
                return errorLine("pause works only during an adventure");
            m_game.PauseGame();
        } else {
            if (!m_game.paused())
                return errorLine("the game is not paused");
            m_game.ResumeGame();
        }
        return stateLine();
    }
    if (command == "exit") {
        if (auto e = wantArguments(0, ""); !e.empty())
            return errorLine(e);
        m_game.ExitClicked();
        return stateLine();
    }
    // set NAME VALUE
    if (auto e = wantArguments(2, "set NAME VALUE"); !e.empty())
        return errorLine(e);
    if (auto e = setVariable(words[1], words[2]); !e.empty())
        return errorLine(e);
    return stateLine();
}

} // namespace gloam::sim
