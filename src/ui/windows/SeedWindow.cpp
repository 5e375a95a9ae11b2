/*
 * Reads a typed seed and runs the seed window. readSeed turns the text into a seed or a reason for
 * refusing it. start, reached by Enter in the entry or the window or by the start link, either
 * keeps the seed and accepts, or shows and announces the reason. The message clears whenever the
 * text changes, so an old complaint never outlives the edit that answered it.
 */
#include "ui/windows/SeedWindow.h"

#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelEntry.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/PixelScale.h"
#include "ui/pixel/WindowColours.h"
#include "util/Seeds.h"

#include <QKeyEvent>

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;

} // namespace

SeedInput readSeed(const QString& text)
{
    const QString number = text.trimmed();
    // The checks below run only after ParseSeed refused, so text made of digits alone that still
    // fails, such as "4294967296", is reported as too large.
    if (const auto seed = ParseSeed(number.toStdString()))
        return {seed, QString()};
    // Not a seed: say why.
    if (number.isEmpty())
        return {std::nullopt, QStringLiteral("Type a whole number from 0 to 4294967295.")};
    // A sign fails this test too, so "-5" and "+5" get the digits-only message.
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {std::nullopt, QStringLiteral("Digits only, please: from 0 to 4294967295.")};
    }
    return {std::nullopt, QStringLiteral("Too large: the largest seed is 4294967295.")};
}

SeedWindow::SeedWindow(QWidget* parent)
    : PixelDialog(parent, QSize(ClientWidth, ClientHeight), QStringLiteral("New game with seed"))
{
    addText("TitleLabel", {Left, 4, 240, 15}, QStringLiteral("New game with seed"), White,
            Qt::AlignLeft | Qt::AlignTop);
    addText("PromptLabel", {Left, 24, 240, 15},
            QStringLiteral("The same seed gives the same dungeon."), Grey,
            Qt::AlignLeft | Qt::AlignTop);
    m_entry = new PixelEntry(this);
    m_entry->setObjectName(QStringLiteral("SeedEntry"));
    m_entry->setAccessibleName(QStringLiteral("Seed"));
    m_entry->setMaxLength(20);
    placeAt(m_entry, {Left, 42, 100, 17});
    m_message = addText("MessageLabel", {Left, 62, ClientWidth - 2 * Left, 15}, QString(), Warning,
                        Qt::AlignLeft | Qt::AlignTop);
    // The start link spans 169 to 202, leaving a 10-pixel gap before cancel, which starts at 260 -
    // 8 - 40 = 212.
    LinkLabel* play = addLink("StartButton", {ClientWidth - 8 - 33 - 50, 82, 33, 17},
                              QStringLiteral("start"), Silver, true, Qt::AlignRight | Qt::AlignTop);
    LinkLabel* cancel =
        addLink("CancelButton", {ClientWidth - 8 - 40, 82, 40, 17}, QStringLiteral("cancel"),
                Silver, false, Qt::AlignRight | Qt::AlignTop);
    // Enter in the entry and the start link take the same path, so both refuse bad input in the
    // same way.
    connect(m_entry, &PixelEntry::returnPressed, this, &SeedWindow::start);
    connect(m_entry, &PixelEntry::textChanged, this, [this] { m_message->clear(); });
    connect(play, &LinkLabel::clicked, this, &SeedWindow::start);
    connect(cancel, &LinkLabel::clicked, this, &QDialog::reject);
    // Focus starts in the entry, so the player can type the number at once.
    m_entry->setFocus(Qt::OtherFocusReason);
}

QString SeedWindow::message() const
{
    return m_message->text();
}

void SeedWindow::start()
{
    const SeedInput input = readSeed(m_entry->text());
    if (!input.seed) {
        m_message->setText(input.error);
        announce(input.error);
        return;
    }
    // The seed is stored before accept, so seed() already holds it when exec returns.
    m_seed = *input.seed;
    accept();
}

void SeedWindow::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter both start and are not passed on to PixelDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        start();
        return;
    }
    PixelDialog::keyPressEvent(event);
}

} // namespace gloam
