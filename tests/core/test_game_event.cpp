// The events' text form: what EventText writes ParseEvent reads back as the
// same event, and a line that is no event is refused with its reason.
#include "core/GameEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

// Parameterised over single GameEvent values; everyKind below supplies them.
class EventRoundTrip : public testing::TestWithParam<GameEvent> {};

// The check runs both ways: the parsed event must equal the original, and writing it again must
// give the identical text, so neither EventText nor ParseEvent may drop or reshape any part.
TEST_P(EventRoundTrip, TextReadsBackAsTheSameEvent)
{
    const std::string text = EventText(GetParam());
    const ParsedEvent parsed = ParseEvent(text);
    ASSERT_TRUE(parsed.event) << text << ": " << parsed.error;
    EXPECT_EQ(*parsed.event, GetParam()) << text;
    EXPECT_EQ(EventText(*parsed.event), text);
}

// Builds one default event of each kind from 0 to EventKindCount - 1, then adds key codes at both
// ends of their range and mouse events at the edge of the coordinate range.
std::vector<GameEvent> everyKind()
{
    std::vector<GameEvent> events;
    for (int k = 0; k < EventKindCount; ++k)
        events.push_back(GameEvent::of(static_cast<EventKind>(k)));
    events.push_back(GameEvent::keyDown(0));
    events.push_back(GameEvent::keyDown(MaxKeyCode));
    // Coordinates of a zoomed window: no short decimal form.
    events.push_back(GameEvent::mouseUp(0.1f, 1.0f / 3.0f));
    // The most negative coordinate together with a large value that has a fractional part.
    events.push_back(GameEvent::mouseUp(-MaxCoordinate, 123456.789f));
    return events;
}

INSTANTIATE_TEST_SUITE_P(Cases, EventRoundTrip, testing::ValuesIn(everyKind()));

// A line that must be refused, paired with the exact reason text expected for it.
struct BadLine {
    std::string line;
    std::string error;
};

class EventRefused : public testing::TestWithParam<BadLine> {};

TEST_P(EventRefused, WithItsReason)
{
    const ParsedEvent parsed = ParseEvent(GetParam().line);
    EXPECT_FALSE(parsed.event);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// Refused lines: empty, unknown word, arguments where none belong, missing or signed or too-large
// key codes, nan and out-of-range coordinates, too many numbers, an unknown timer, and a line one
// byte past MaxEventLine.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventRefused,
    testing::Values(BadLine{"", "empty command"}, BadLine{"jump", "unknown command 'jump'"},
                    BadLine{"yes please", "yes takes no arguments"},
                    BadLine{"key", "key takes the form 'key CODE'"},
                    BadLine{"key 65536", "key wants a key code from 0 to 65535, not '65536'"},
                    BadLine{"key +1", "key wants a key code from 0 to 65535, not '+1'"},
                    BadLine{"mouse 1 nan", "mouse wants two window coordinates, not '1 nan'"},
                    BadLine{"mouse 1e7 2", "mouse wants two window coordinates, not '1e7 2'"},
                    BadLine{"mouse 1 2 3 4 5", "mouse takes the form 'mouse X Y'"},
                    BadLine{"tick soon", "tick wants game or delay, not 'soon'"},
                    BadLine{std::string(MaxEventLine + 1, 'k'), "a line longer than 65536 bytes"}));

} // namespace
} // namespace gloam
