#include "ui/screen/ScreenPainter.h"

#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"
#include "ui/pixel/Pictures.h"
#include "ui/screen/PauseCard.h"

#include <algorithm>

namespace gloam {

namespace {

constexpr int IconSize = 16;
constexpr int SheetColumns = 7;
constexpr int IconCount = 49;
constexpr int RoomViewSize = 120;
constexpr int RoomViewCount = 8;

// The pictures the screen is built from, converted once.
struct ScreenPictures {
    QImage background = picture(QStringLiteral("background"));
    QImage health = picture(QStringLiteral("health"));
    QImage rooms = picture(QStringLiteral("rooms"));
    QImage iconsAnd = picture(QStringLiteral("icons_and"));
    QImage iconsXor = picture(QStringLiteral("icons_xor"));
};

const ScreenPictures& pictures()
{
    static const ScreenPictures loaded;
    return loaded;
}

// An unscaled copy of the source rectangle to (x, y), cut to both images.
void copyRect(QImage& screen, int x, int y, const QImage& source, QRect from)
{
    from &= source.rect();
    QRect to(QPoint(x, y), from.size());
    const QRect visible = to & screen.rect();
    if (visible.isEmpty())
        return;
    from.translate(visible.topLeft() - to.topLeft());
    from.setSize(visible.size());
    const int bytes = visible.width() * 4;
    for (int row = 0; row < visible.height(); ++row) {
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(from.y() + row));
        auto* dst = reinterpret_cast<QRgb*>(screen.scanLine(visible.y() + row));
        std::copy_n(reinterpret_cast<const uchar*>(src + from.x()), bytes,
                    reinterpret_cast<uchar*>(dst + visible.x()));
    }
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Entry index of a 1-based name table, or an empty text out of range.
template <std::size_t N> QString nameAt(const std::array<std::string, N>& names, std::int32_t index)
{
    if (index < 1 || static_cast<std::size_t>(index) >= N)
        return {};
    return text(names[static_cast<std::size_t>(index)]);
}

} // namespace

QRect MessageRect(const ScreenAnchors& anchors)
{
    const auto r = anchors.messageRect();
    return QRect(QPoint(r.Left, r.Top), QSize(r.Right - r.Left, r.Bottom - r.Top));
}

void DrawIcon(QImage& screen, int x, int y, int icon)
{
    if (icon < 0 || icon >= IconCount)
        return;
    const ScreenPictures& sheets = pictures();
    const QRect cell(IconSize * (icon % SheetColumns), IconSize * (icon / SheetColumns), IconSize,
                     IconSize);
    const QRect to(QPoint(x, y), cell.size());
    const QRect visible = to & screen.rect();
    if (visible.isEmpty())
        return;
    const int fromX = cell.x() + visible.x() - x;
    const int fromY = cell.y() + visible.y() - y;
    for (int row = 0; row < visible.height(); ++row) {
        const auto* mask =
            reinterpret_cast<const QRgb*>(sheets.iconsAnd.constScanLine(fromY + row));
        const auto* image =
            reinterpret_cast<const QRgb*>(sheets.iconsXor.constScanLine(fromY + row));
        auto* dst = reinterpret_cast<QRgb*>(screen.scanLine(visible.y() + row)) + visible.x();
        for (int column = 0; column < visible.width(); ++column) {
            // The colour bits combine as the raster operations do; the
            // unused alpha byte of an RGB32 picture stays opaque.
            const QRgb masked = dst[column] & mask[fromX + column];
            dst[column] = ((masked ^ image[fromX + column]) & 0x00ffffffu) | 0xff000000u;
        }
    }
}

void PrintAt(QImage& screen, int x, int y, const QString& line, const QFont& font,
             const QRect& clip)
{
    GlyphCache::forFont(font).print(screen, x, y, line, ScreenTextColor, clip);
}

void DrawMessageText(QImage& screen, const QRect& rect, const QString& message, const QFont& font,
                     int lineHeight)
{
    if (message.isEmpty() || rect.isEmpty() || lineHeight <= 0)
        return;
    int top = rect.top();
    for (const QString& line : WrapMessage(message, font, rect.width())) {
        if (top + lineHeight > rect.top() + rect.height())
            break;
        PrintAt(screen, rect.left(), top, line, font, rect);
        top += lineHeight;
    }
}

void PaintScreen(QImage& screen, const GameState& state, const QFont& font,
                 const PauseCardText& pauseText)
{
    const ScreenPictures& source = pictures();
    const ScreenAnchors& at = state.Anchors;

    // 1. The clean background.
    copyRect(screen, 0, 0, source.background, source.background.rect());

    // 2. The left Health columns of the bar.
    if (state.Health > 0)
        copyRect(
            screen, at.HealthBarX, at.HealthBarY, source.health,
            QRect(0, 0, std::min(state.Health, source.health.width()), source.health.height()));

    // 3. The room view.
    if (state.RoomPicture >= 1 && state.RoomPicture <= RoomViewCount)
        copyRect(screen, at.RoomViewX, at.RoomViewY, source.rooms,
                 QRect((state.RoomPicture - 1) * RoomViewSize, 0, RoomViewSize, RoomViewSize));

    // 4 to 6. Weapon, armor and key.
    if (state.WeaponLevel != 0)
        DrawIcon(screen, at.WeaponIconX, at.WeaponIconY, Icon::weapon(state.WeaponLevel));
    if (state.ArmorLevel != 0)
        DrawIcon(screen, at.ArmorIconX, at.ArmorIconY, Icon::armor(state.ArmorLevel));
    if (state.HasKey)
        DrawIcon(screen, at.KeyIconX, at.KeyIconY, Icon::Key);

    // 7. The message text.
    DrawMessageText(screen, MessageRect(at), text(state.MessageText), font, gameLineSpacing());

    // 8 to 11. Room name, weapon, armor and the spell with its charges.
    if (!state.RoomName.empty())
        PrintAt(screen, at.RoomLabelX, at.RoomLabelY, text(state.RoomName), font);
    if (state.WeaponLevel != 0)
        PrintAt(screen, at.WeaponLabelX, at.WeaponLabelY,
                nameAt(state.Tables.WeaponNames, state.WeaponLevel), font);
    if (state.ArmorLevel != 0)
        PrintAt(screen, at.ArmorLabelX, at.ArmorLabelY,
                nameAt(state.Tables.ArmorNames, state.ArmorLevel), font);
    if (state.SpellLevel != 0)
        PrintAt(screen, at.SpellLabelX, at.SpellLabelY,
                QString::number(state.ManaCrystals) + QStringLiteral(": ") +
                    nameAt(state.Tables.SpellNames, state.SpellLevel),
                font);

    // 12. The player, also when no room view is drawn.
    DrawIcon(screen, at.RoomViewX + 10, at.RoomViewY + 52, Icon::Player);

    // 13. The monsters, later ones over earlier ones.
    const auto count =
        std::min<std::size_t>(std::size_t(std::max(state.MonsterCount, 0)), state.Monsters.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Monster& monster = state.Monsters[i];
        DrawIcon(screen, at.RoomViewX + monster.X, at.RoomViewY + monster.Y,
                 Icon::monster(monster.Level, monster.Kind));
    }

    // 14. The potion count, also when it is 0.
    PrintAt(screen, at.PotionLabelX, at.PotionLabelY, QString::number(state.Potions), font);

    // 15. The message icons; the first one always.
    for (int i = 0; i < 3; ++i) {
        const int icon = state.MessageIcons[std::size_t(i)];
        if (i == 0 || icon != 0)
            DrawIcon(screen, at.MessageX + 2, at.MessageY + 2 + 20 * i, icon);
    }

    // 16. While paused, the card over the room view and the message.
    if (state.Paused)
        DrawPauseCard(screen, at, font, pauseText);
}

} // namespace gloam
