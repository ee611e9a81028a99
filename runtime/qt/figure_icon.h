#pragma once
// A mark's figure (lines in a unit square) as a Qt icon, drawn as vectors at
// whatever size and device pixel ratio it is asked for: crisp at every scale.

#include <QIcon>

#include "runtime/core/look.h"

namespace corvane::qt {

QIcon FigureIcon(const look::Figure& figure);

}  // namespace corvane::qt
