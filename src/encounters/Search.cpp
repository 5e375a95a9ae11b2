#include "encounters/Search.h"

#include "util/MessageText.h"
#include "util/Saturating.h"

#include <algorithm>

namespace gloam {

namespace {
constexpr std::string_view Bullet = " \u2022 ";

// The report shows icons beside its first two items that have one.
struct IconSlots {
    std::int32_t second = 0;
    std::int32_t third = 0;
    void offer(std::int32_t icon)
    {
        if (second == 0)
            second = icon;
        else if (third == 0)
            third = icon;
    }
};

// A level raised by a find, never past the highest.
std::int32_t raised(std::int32_t level, std::int32_t step)
{
    return std::min(AddClamped(level, step), MaxLevel);
}
} // namespace

Outcome SearchCell(GameState& s, RandomSource& rng, std::string& text)
{
    Cell& cell = s.playerCell();
    const RoomInfo& info = s.Tables.room(cell.Room);
    IconSlots icons;

    AssignText(text, "You find:\r\n");
    if (cell.Room == RoomType::KeepersDen) {
        AppendText(text, Bullet, "a treasure map\r\n");
        s.HasMap = true;
        icons.second = Icon::Scroll;
    }
    s.TreasureFound = AddClamped(s.TreasureFound, cell.Treasure);
    // Each unit of loot is a coin toss for one more treasure draw.
    cell.Treasure = AddClamped(cell.Treasure, std::int64_t{Roll(rng, cell.Loot, 2)} - cell.Loot);

    // 1 step for plain rooms, 2 and 3 for the better ones.
    const std::int32_t step = info.Quality < 1 ? 1 : (info.Quality == 1 ? 2 : 3);
    const std::int32_t treasureDraws = cell.Treasure;
    for (std::int32_t i = 0; i < treasureDraws; ++i) {
        text += Bullet;
        const std::int32_t pick =
            RandomInt(rng, 100) + (cell.Room == RoomType::DarkTemple ? 20 : 0);
        if (pick < 20) {
            text += s.Tables.treasureName(Roll(rng, 1, 10));
        } else if (pick < 50) {
            s.WeaponLevel = raised(s.WeaponLevel, step);
            AppendText(text, "a ", s.Tables.weaponName(s.WeaponLevel));
            icons.offer(Icon::weapon(s.WeaponLevel));
        } else if (pick < 80) {
            s.ArmorLevel = raised(s.ArmorLevel, step);
            text += s.Tables.armorName(s.ArmorLevel);
            icons.offer(Icon::armor(s.ArmorLevel));
        } else {
            s.SpellLevel = raised(s.SpellLevel, step);
            AppendText(text, "a scroll of ", s.Tables.spellName(s.SpellLevel));
            icons.offer(Icon::Scroll);
        }
        if (rng.draw() < 0.4f)
            cell.Loot = AddClamped(cell.Loot, Roll(rng, 1, 2));
    }

    // Loot found among the treasure is drawn in this same search.
    const std::int32_t lootDraws = cell.Loot;
    for (std::int32_t i = 0; i < lootDraws; ++i) {
        text += Bullet;
        const std::int32_t pick = RandomInt(rng, 100);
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
            s.Potions = AddClamped(s.Potions, 1);
            icons.offer(Icon::Potion);
        } else if (pick < 60) {
            text += "a mana crystal";
            s.ManaCrystals = AddClamped(s.ManaCrystals, 1);
            icons.offer(Icon::ManaCrystal);
        } else if (pick < 80) {
            text += "a pile of gold";
        } else if (pick < 90) {
            text += "some food";
            s.Health = std::min(AddClamped(s.Health, RandomRange(rng, 21, 40)), 100);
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

    const bool found = std::int64_t{cell.Treasure} + cell.Loot > 0;
    cell.Treasure = 0;
    cell.Loot = 0;
    // Even a found map goes untold in an otherwise empty room.
    if (!found)
        return {std::nullopt, {"You find nothing of value.", {Icon::Player, 0, 0}}};
    return {SoundName::Special, {text, {Icon::Chest, icons.second, icons.third}}};
}

} // namespace gloam
