// The `script` command: one game driven line by line.  Each command is one
// window event (or a test aid); after it the whole observable state is
// printed as one JSON line, or an error line when the command was refused.
#pragma once

#include "SimView.h"

#include "core/Game.h"
#include "core/GameEvent.h"
#include "util/Random.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gloam::sim {

class ScriptSession {
public:
    // gameData is the document that `start` loads; it must outlive the session.
    ScriptSession(std::uint32_t seed, std::string_view gameData);
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // The longest command line read; a longer one is refused with lineTooLong().
    static constexpr std::size_t MaxLineBytes = 64 * 1024;
    static std::string lineTooLong();

    // Runs one command line and returns the line to print (no line break).
    // A refused command changes nothing and returns {"error":"..."}.
    std::string run(std::string_view line);

    const GameState& state() const { return m_game.state(); }
    const SimView& view() const { return m_view; }

private:
    std::string stateLine();
    // Each returns an empty string when the command ran, else why not.
    std::string setVariable(std::string_view name, std::string_view value);
    // Why the window could not deliver the event now, or empty.
    std::string refusal(const GameEvent& event) const;

    SeededRandom m_rng;
    SimView m_view;
    Game m_game;
    std::string_view m_gameData;
    bool m_started = false;
};

} // namespace gloam::sim
