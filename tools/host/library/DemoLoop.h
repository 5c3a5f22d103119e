#pragma once

#include "Clip.h"

namespace brv::host
{
/** Eight bars of drums, bass and a sung line that loop without a seam, peaking at -6 dBFS. The same every time. */
Clip makeDemoLoop();
} // namespace brv::host
