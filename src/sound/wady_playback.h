// How the music stream plays a WADY track, for the stream and for the tool that warns authors.
#pragma once

#include "sound/wady.h"

namespace vesk {

// A track whose coded data is under four times its rate (mono under four seconds, stereo under
// two) fits the stream's first fill: it plays once and never loops, whatever its loop points.
bool IsShortWadyTrack(const WadyHeader& h);

}  // namespace vesk
