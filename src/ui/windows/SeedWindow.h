// "New game with seed...": a small pixel window with a number entry.  Only a
// whole number from 0 to 4294967295 is taken; anything else is explained in
// the window and nothing else happens.  Built afresh for every showing:
//     SeedWindow ask(parent);
//     if (ask.exec() == QDialog::Accepted) play(ask.seed());
#pragma once

#include "ui/pixel/PixelDialog.h"

#include <cstdint>
#include <optional>

namespace gloam {

class PixelEntry;
class PixelLabel;

// What the player typed, read as a seed: the seed, or why it is none.
struct SeedInput {
    std::optional<std::uint32_t> seed;
    QString error;
};
// Blanks around the number are let pass; signs, other characters and numbers
// past 4294967295 are not.
SeedInput readSeed(const QString& text);

class SeedWindow : public PixelDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 260;
    static constexpr int ClientHeight = 104;

    explicit SeedWindow(QWidget* parent = nullptr);

    PixelEntry* entry() const { return m_entry; }
    // The message under the entry, empty until a bad number was given.
    QString message() const;
    // The seed taken, once the window was accepted.
    std::uint32_t seed() const { return m_seed; }

    // Takes the entry's number and closes, or explains what is wrong.
    void start();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PixelEntry* m_entry;
    PixelLabel* m_message;
    std::uint32_t m_seed = 0;
};

} // namespace gloam
