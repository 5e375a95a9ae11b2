/*
 * Keeps one pointer to the registered faces, null until registration; registering again replaces
 * it.
 */
#include "ui/pixel/BakedFaces.h"

namespace gloam {

namespace {

const BakedFaces* registered = nullptr;

} // namespace

void registerBakedFaces(const BakedFaces& faces)
{
    registered = &faces;
}

const BakedFaces* registeredBakedFaces()
{
    return registered;
}

} // namespace gloam
