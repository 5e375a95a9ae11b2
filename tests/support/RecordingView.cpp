#include "support/RecordingView.h"

namespace gloam {

void RecordingView::repaint()
{
    Message message;
    if (m_state) {
        message.text = m_state->MessageText;
        message.icons = m_state->MessageIcons;
    }
    m_messages.push_back(message);
    note("repaint");
}

void RecordingView::drawMapPanel()
{
    ++m_mapDraws;
    if (m_state)
        m_mapPanels.push_back(DescribeMapPanel(*m_state));
    note("map");
}

void RecordingView::drawClock()
{
    ++m_clockDraws;
    note("clock");
}

void RecordingView::clearClock()
{
    note("clear clock");
}

void RecordingView::setVisible(Control control, bool visible)
{
    m_visible[control] = visible;
    note((visible ? "show " : "hide ") + std::string(ControlNameText(control)));
}

void RecordingView::playSound(SoundName sound)
{
    m_sounds.push_back(sound);
    note("sound " + std::string(SoundNameText(sound)));
}

void RecordingView::startGameTimer()
{
    m_gameTimer = true;
    note("start countdown");
}

void RecordingView::stopGameTimer()
{
    m_gameTimer = false;
    note("stop countdown");
}

void RecordingView::armDelayTimer(int milliseconds)
{
    m_delayTimer = milliseconds;
    note("arm " + std::to_string(milliseconds));
}

void RecordingView::disableDelayTimer()
{
    m_delayTimer.reset();
    note("disarm");
}

void RecordingView::showModal(ModalWindow window)
{
    m_modals.push_back(window);
    note(window == ModalWindow::About ? "modal About" : "modal Instructions");
}

void RecordingView::quit()
{
    ++m_quits;
    note("quit");
}

std::optional<bool> RecordingView::visible(Control control) const
{
    const auto it = m_visible.find(control);
    if (it == m_visible.end())
        return std::nullopt;
    return it->second;
}

void RecordingView::clearLog()
{
    m_log.clear();
    m_messages.clear();
    m_mapPanels.clear();
    m_sounds.clear();
    m_modals.clear();
    m_mapDraws = 0;
    m_clockDraws = 0;
}

std::ostream& operator<<(std::ostream& out, const RecordingView::Message& message)
{
    out << '"';
    for (const char c : message.text) {
        if (c == '\r')
            out << "\\r";
        else if (c == '\n')
            out << "\\n";
        else
            out << c;
    }
    return out << "\" icons " << message.icons[0] << ", " << message.icons[1] << ", "
               << message.icons[2];
}

void RecordingView::gameEnded(const GameEnd& end)
{
    m_endings.push_back({end, m_messages.size()});
}

} // namespace gloam
