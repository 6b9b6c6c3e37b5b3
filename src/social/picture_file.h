// Keeping a downloaded friend picture: the bytes are kept unchanged, but
// only when they decode as a picture, and they reach `path` whole or not at
// all (written to a temporary file beside it, synced, then renamed into
// place), so a kill or a full disk never leaves half a picture that later
// shows as broken. Slow (decoding, the disk): run it off the frame loop.
#pragma once

#include <string>

// False, with a log line, when the picture was not kept; an older file at
// `path` is then left as it was.
bool storePictureFile(const std::string& path, const std::string& bytes);
