/*
 * Returns the scripted draws in order and fails the running test once they run out.
 */
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace gloam {

float ScriptedRandom::draw()
{
    if (m_next >= m_draws.size()) {
        ADD_FAILURE() << "the scripted random source ran out after " << m_draws.size() << " draws";
        // ADD_FAILURE does not stop the test, so a zero draw lets it continue after the failure is
        // recorded.
        return 0.0f;
    }
    return m_draws[m_next++];
}

} // namespace gloam
