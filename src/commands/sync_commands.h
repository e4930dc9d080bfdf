// The SYNC events of a voice, carried out by the frame tick when their time comes.
#pragma once

namespace vesk {

struct Engine;

// Per frame: carries out, in list order, every pending event whose time has come.
void RunSyncEvents(Engine& e);

}  // namespace vesk
