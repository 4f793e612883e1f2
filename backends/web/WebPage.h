#pragma once
// The game's side of the page in a browser (web/pre.js is the page's side): the store's folder
// written back to IndexedDB after each save, the page's visibility as the window's focus, the
// console the browser tests drive, and the notice shown when the game has quit.
namespace hf {
class World;
class Prefs;
}  // namespace hf

namespace hf::web {

// The running game that the page's calls reach, until Detach.
void Attach(World& world, Prefs& prefs);
void Detach();
// After each frame: writes the store's folder back when a commit wrote something.
void AfterFrame();
// The game quit and saved: the folder is written back and the page says it can be closed.
void ShowQuit();

}  // namespace hf::web
