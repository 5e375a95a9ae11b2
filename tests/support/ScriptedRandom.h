// A random source for tests: returns the given draws in order and fails the
// running test when asked for more than it was given.
#pragma once

#include "util/Random.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace gloam {

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> draws) : m_draws(std::move(draws)) {}
    ScriptedRandom(std::initializer_list<float> draws) : m_draws(draws) {}

    float draw() override;

    // Appends further draws to the script.
    void push(std::initializer_list<float> draws) { m_draws.insert(m_draws.end(), draws); }
    void push(float draw) { m_draws.push_back(draw); }
    bool exhausted() const { return m_next == m_draws.size(); }
    std::size_t used() const { return m_next; }
    std::size_t remaining() const { return m_draws.size() - m_next; }

private:
    std::vector<float> m_draws;
    std::size_t m_next = 0;
};

} // namespace gloam
