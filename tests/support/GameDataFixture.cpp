/*
 * Reads the shipped game data file at GLOAM_GAMEDATA_PATH once and loads its tables once, each
 * into a function-local static built on first call. ShippedTables calls ShippedDocument itself, so
 * either may be called first. Any failure prints the reason and aborts the whole test program.
 */
#include "support/GameDataFixture.h"

#include "data/GameData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace gloam {

namespace {

// Aborts rather than failing one test, because no test that needs the shipped data can run without
// it.
[[noreturn]] void giveUp(const std::string& why)
{
    std::fprintf(stderr, "FATAL: shipped game data %s: %s\n", GLOAM_GAMEDATA_PATH, why.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace

const std::string& ShippedDocument()
{
    static const std::string document = [] {
        std::ifstream in(GLOAM_GAMEDATA_PATH, std::ios::binary);
        if (!in)
            giveUp("cannot be opened");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return document;
}

const GameTables& ShippedTables()
{
    // Loading happens on the first call only; later calls return the same tables.
    static const GameTables tables = [] {
        GameTables loaded;
        if (const auto error = LoadGameData(ShippedDocument(), loaded))
            giveUp(error->message());
        return loaded;
    }();
    return tables;
}

} // namespace gloam
