#pragma once

namespace engine {

// Where the persistent data folder keeps its files beyond the process.
//
// On the desktop it is a folder on disk and there is nothing to do. In the browser the folder
// is a copy in memory of what the page stored in IndexedDB: the page loads it before the game
// starts, and PersistentDataWritten() asks it to write the folder back. Whoever finishes
// writing a file that must survive the session (a save) calls it once the file is complete;
// writes of one frame go back together, and a write-back never runs on a timer.
void PersistentDataWritten();

}  // namespace engine
