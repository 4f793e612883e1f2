#pragma once
// The game's side of the page in a browser (web/pre.js is the page's side): the store's
// database handed to the page as a snapshot after the commits that wrote something, the page's
// visibility as the window's focus, the notices of storage the page finds, the stop when
// another tab takes the game over, the console the browser tests drive, and the notice shown
// when the game has quit.
namespace hf {
class World;
class Prefs;
}  // namespace hf

namespace hf::web {

// The running game that the page's calls reach, until Detach (which hands the last snapshot).
void Attach(World& world, Prefs& prefs);
void Detach();
// After each frame: tells the page when a commit wrote something, for its next snapshot.
void AfterFrame();
// The game quit and saved: the page says whether the progress reached the browser.
void ShowQuit();

}  // namespace hf::web
