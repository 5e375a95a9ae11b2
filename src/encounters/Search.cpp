// Searching a cleared room: the cell's treasure and loot are drawn one by one,
// applied to the player and told in one report; then the player may move on.
#include "core/Game.h"
#include "core/MessageText.h"

#include <algorithm>

namespace gloam {

namespace {
constexpr std::string_view Bullet = " \u2022 ";
constexpr std::int32_t MaxLevel = 7;

// The report shows icons beside its first two items that have one.
struct IconSlots {
    int second = 0;
    int third = 0;
    void offer(int icon)
    {
        if (second == 0)
            second = icon;
        else if (third == 0)
            third = icon;
    }
};
} // namespace

void Game::SearchRoom()
{
    GameState& s = m_state;
    if (!s.playerOnGrid())
        return;
    Cell& cell = s.playerCell();
    const RoomInfo& info = s.Tables.room(cell.Room);
    IconSlots icons;

    std::string& text = m_text;
    AssignText(text, "You find:\r\n");
    if (cell.Room == RoomType::KeepersDen) {
        AppendText(text, Bullet, "a treasure map\r\n");
        s.HasMap = true;
        icons.second = Icon::Scroll;
    }
    s.TreasureFound += cell.Treasure;
    // Each unit of loot is a coin toss for one more treasure draw.
    cell.Treasure += Roll(cell.Loot, 2) - cell.Loot;

    // 1 step for plain rooms, 2 and 3 for the better ones.
    const std::int32_t step = info.Quality < 1 ? 1 : (info.Quality == 1 ? 2 : 3);
    const std::int32_t treasureDraws = cell.Treasure;
    for (std::int32_t i = 0; i < treasureDraws; ++i) {
        text += Bullet;
        const std::int32_t pick =
            RandomInt(m_rng, 100) + (cell.Room == RoomType::DarkTemple ? 20 : 0);
        if (pick < 20) {
            text += s.Tables.treasureName(Roll(1, 10));
        } else if (pick < 50) {
            s.WeaponLevel = std::min(s.WeaponLevel + step, MaxLevel);
            AppendText(text, "a ", s.Tables.weaponName(s.WeaponLevel));
            icons.offer(Icon::weapon(s.WeaponLevel));
        } else if (pick < 80) {
            s.ArmorLevel = std::min(s.ArmorLevel + step, MaxLevel);
            text += s.Tables.armorName(s.ArmorLevel);
            icons.offer(Icon::armor(s.ArmorLevel));
        } else {
            s.SpellLevel = std::min(s.SpellLevel + step, MaxLevel);
            AppendText(text, "a scroll of ", s.Tables.spellName(s.SpellLevel));
            icons.offer(Icon::Scroll);
        }
        if (draw() < 0.4f)
            cell.Loot += Roll(1, 2);
    }

    // Loot found among the treasure is drawn in this same search.
    const std::int32_t lootDraws = cell.Loot;
    for (std::int32_t i = 0; i < lootDraws; ++i) {
        text += Bullet;
        const std::int32_t pick = RandomInt(m_rng, 100);
        const auto raiseWeapon = [&] {
            ++s.WeaponLevel;
            text += s.Tables.weaponName(s.WeaponLevel);
            icons.offer(Icon::weapon(s.WeaponLevel));
        };
        const auto raiseArmor = [&] {
            ++s.ArmorLevel;
            text += s.Tables.armorName(s.ArmorLevel);
            icons.offer(Icon::armor(s.ArmorLevel));
        };
        if (pick < 30) {
            text += "a potion";
            ++s.Potions;
            icons.offer(Icon::Potion);
        } else if (pick < 60) {
            text += "a mana crystal";
            ++s.ManaCrystals;
            icons.offer(Icon::ManaCrystal);
        } else if (pick < 80) {
            text += "a pile of gold";
        } else if (pick < 90) {
            text += "some food";
            s.Health = std::min(s.Health + RandomRange(m_rng, 21, 40), 100);
            icons.offer(Icon::Food);
        } else if (pick < 95) {
            text += "an Amulet of Souls";
            s.Health = 100;
            icons.offer(Icon::Amulet);
        } else if (pick < 98) {
            // With both at the top nothing is gained and the bullet stands alone.
            if (s.WeaponLevel < MaxLevel)
                raiseWeapon();
            else if (s.ArmorLevel < MaxLevel)
                raiseArmor();
        } else {
            if (s.ArmorLevel < MaxLevel)
                raiseArmor();
            else if (s.WeaponLevel < MaxLevel)
                raiseWeapon();
        }
    }

    if (cell.Treasure + cell.Loot > 0) {
        m_view.playSound(SoundName::Special);
        ShowMessage(text, Icon::Chest, icons.second, icons.third);
    } else {
        // Even a found map goes untold in an otherwise empty room.
        ShowMessage("You find nothing of value.", Icon::Player, 0, 0);
    }

    cell.Treasure = 0;
    cell.Loot = 0;
    s.InEncounter = false;
    s.CanMove = true;
    if (s.HasMap)
        m_view.drawMapPanel();
    else
        m_view.setVisible(Control::Map, false);
}

} // namespace gloam
