// What the game's page in a browser needs: the frame loop as the page's per-frame
// callback (a page gives the browser back control between frames), and the data
// folder, which lives in memory there, copied to the page's IndexedDB after each
// committed save and when the page is hidden. Natively the loop is a plain loop
// and the rest does nothing.
#pragma once

#include <functional>

namespace engine {

// Calls `frame` once a frame until it returns false, then `finish`. Natively it returns after
// `finish`; in a browser it returns at once and the page calls the frames.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish);

// Copies the data folder to lasting storage (the page's IndexedDB); a copy asked for while
// one runs follows it. Call it only while the folder's files are whole (after a save).
void PersistDataFolder();

// Called when the page is hidden, before its data folder is copied (and the frames stop
// until it shows again): the game saves what it has.
void OnPageHidden(std::function<void()> listener);

}  // namespace engine
