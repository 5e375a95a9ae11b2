/*
 * Keeps what a screen reader finds on the main window in step with the game. The constructor lays
 * readouts and a notice over parts of the picture and names the buttons. showState copies a
 * GameState into the readouts and speaks a new message, and showClock updates the time silently,
 * speaking only when the clock passes a mark. Every announcement goes to the notice and is emitted
 * as announced.
 */
#include "ui/screen/Announcer.h"

#include "core/Presentation.h"
#include "ui/pixel/PixelScale.h"
#include "ui/screen/AccessibleForm.h"
#include "ui/screen/MainForm.h"

namespace gloam {

namespace {

// The latest mark at or below seconds: whole minutes from one minute up,
// tens of seconds below it; 0 when there is none.
int markAtOrBelow(int seconds)
{
    // Examples: 125 gives 120, 45 gives 40, 7 gives 0.
    if (seconds >= 60)
        return seconds - seconds % 60;
    if (seconds >= 10)
        return seconds - seconds % 10;
    return 0;
}

QString count(int n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString timeInWords(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    QString text;
    if (minutes > 0)
        text = count(minutes, "minute", "minutes");
    // The seconds part is said when nonzero or when there are no minutes: 120 is "2 minutes left",
    // 61 is "1 minute 1 second left", 45 is "45 seconds left".
    if (rest > 0 || minutes == 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += count(rest, "second", "seconds");
    }
    return text + QStringLiteral(" left");
}

// The message as lines of text: every line break, however written, is one.
QString plainLines(const std::string& message)
{
    // CR LF is replaced first so it does not become two breaks.
    QString text = QString::fromStdString(message);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

ScreenReadout* addReadout(QWidget* form, const char* name, QRect designRect)
{
    auto* readout = new ScreenReadout(QString::fromLatin1(name), form);
    // Placed with placeAt so the readout follows the zoom like the picture under it.
    placeAt(readout, designRect);
    readout->show();
    return readout;
}

} // namespace

QString ClockAnnouncement(std::optional<int> before, int shown)
{
    // Nothing is said without an earlier time, when the clock has not gone down, or once it
    // reaches zero.
    if (!before || shown >= *before || shown <= 0)
        return QString();
    // Speaks when the shown time is at or below the last mark under the earlier time. Example:
    // before 61 and shown 59 gives mark 60, so "59 seconds left"; before 65 and shown 64 gives
    // mark 60, which is below 64, so nothing; before 10 and shown 9 gives mark 0, so nothing.
    const int mark = markAtOrBelow(*before - 1);
    if (mark == 0 || mark < shown)
        return QString();
    return timeInWords(shown);
}

Announcer::Announcer(MainForm& form) : QObject(&form)
{
    installAccessibleInterfaces();

    // Each over the part of the picture it tells of, so that a screen
    // reader's mouse review and magnifier find it there.
    const ScreenAnchors at = form.anchors();
    m_room = addReadout(&form, "Room", {at.RoomLabelX, at.RoomLabelY, 125, 15});
    m_message =
        addReadout(&form, "Message", {at.MessageX, at.MessageY, at.MessageWidth, at.MessageHeight});
    m_time = addReadout(&form, "Time left", {270, 6, 32, 16});
    m_health = addReadout(&form, "Health", {at.HealthBarX, at.HealthBarY, 100, 12});
    m_weapon = addReadout(&form, "Weapon", {at.WeaponIconX, at.WeaponIconY, 121, 16});
    m_armor = addReadout(&form, "Armor", {at.ArmorIconX, at.ArmorIconY, 121, 16});
    m_spell = addReadout(&form, "Spell", {at.SpellLabelX, at.SpellLabelY, 97, 15});
    // Shares the spell label's position, as a 16-pixel-wide box at its left edge.
    m_manaCrystals = addReadout(&form, "Mana crystals", {at.SpellLabelX, at.SpellLabelY, 16, 15});
    m_potions = addReadout(&form, "Potions", {at.PotionLabelX, at.PotionLabelY, 17, 15});
    m_key = addReadout(&form, "Key", {at.KeyIconX, at.KeyIconY, 16, 16});
    m_notice = new ScreenNotice(&form);
    placeAt(m_notice, {at.MessageX, at.MessageY, at.MessageWidth, at.MessageHeight});
    m_notice->show();

    const auto name = [&form](Control control, const char* text) {
        form.control(control)->setAccessibleName(QString::fromLatin1(text));
    };
    name(Control::FightButton, "Fight (F)");
    name(Control::MagicButton, "Magic (M)");
    name(Control::PotionButton, "Potion (P)");
    name(Control::YesButton, "Yes (Y)");
    name(Control::NoButton, "No (N)");
}

void Announcer::showState(const GameState& state)
{
    const QString message = plainLines(state.MessageText);
    // Compared before the readout takes the new text, so it measures against what was shown
    // before.
    const bool newMessage = message != m_message->value();

    m_room->setValue(QString::fromStdString(state.RoomName));
    m_health->setValue(QStringLiteral("%1 of 100").arg(state.Health));
    m_weapon->setValue(QString::fromStdString(state.Tables.weaponName(state.WeaponLevel)));
    m_armor->setValue(QString::fromStdString(state.Tables.armorName(state.ArmorLevel)));
    m_spell->setValue(QString::fromStdString(state.Tables.spellName(state.SpellLevel)));
    m_manaCrystals->setValue(QString::number(state.ManaCrystals));
    m_potions->setValue(QString::number(state.Potions));
    m_key->setValue(state.HasKey ? QStringLiteral("carried") : QStringLiteral("none"));
    m_message->setValue(message);

    // Only a changed, non-empty message is spoken; an empty one just clears the readout.
    if (newMessage && !message.isEmpty())
        announce(message);
}

void Announcer::showClock(int timeLeft)
{
    // The readout follows every second without a word; only the marks speak.
    m_time->setValue(QString::fromStdString(ClockText(timeLeft)), false);
    const QString said = ClockAnnouncement(m_shownTime, timeLeft);
    // Kept for the next call, which compares against it.
    m_shownTime = timeLeft;
    if (!said.isEmpty())
        announce(said);
}

void Announcer::clearClock()
{
    m_time->setValue(QString(), false);
    // With no earlier time, the first showClock after this says nothing.
    m_shownTime.reset();
}

void Announcer::announce(const QString& text)
{
    // The notice speaks first, then listeners hear the same text through the signal.
    m_notice->announce(text);
    emit announced(text);
}

} // namespace gloam
