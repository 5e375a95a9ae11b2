// Checks that the committed pictures are exactly what the sources render.
#pragma once

#include "Render.h"

#include <QStringList>

namespace art {

// Compares every rendered picture with the PNG of the same name in the
// images or docs folder, pixel by pixel, and checks the sizes and formats
// the game relies on.  Returns one line per problem; empty when all is well.
// The map's marks against what lies round them, the marks against each
// other and the health bar's two ends, as contrast ratios under normal
// colour vision and simulated protanopia, deuteranopia and tritanopia.
QStringList colourReport(const QString& imagesDir);

QStringList verify(const std::vector<Picture>& pictures, const QString& imagesDir,
                   const QString& docsDir);

} // namespace art
