#pragma once
// The host files this process holds open through the run-time library, so that deleting
// one of them fails as it would on the original platform.

#include <sys/types.h>

namespace w9x::rtl {

void NoteOpened(dev_t dev, ino_t ino);
void NoteClosed(dev_t dev, ino_t ino);
bool IsOpenHere(dev_t dev, ino_t ino);

}  // namespace w9x::rtl
