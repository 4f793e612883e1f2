#include "game/frontend/MainController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Codecs.h"
#include "engine/services/AppServices.h"
#include "engine/world/World.h"
#include "game/frontend/PlayGameController.h"
#include "game/frontend/Volumes.h"
#include "game/state/SharedState.h"

namespace hf {

HF_DESCRIBE(MainController, b) {
    HF_FIELD(b, music);
    HF_FIELD(b, Musicvolume);
    HF_FIELD(b, Fxvolume);
    HF_FIELD(b, PopupOption);
    HF_STATIC(b, Music);
    HF_STATIC(b, Fx);
    HF_FIELD(b, ScoreTotolTextTMP);
    HF_FIELD(b, HoneyTotolMain);
    HF_OP(b, StartGame);
    HF_OP(b, OpenOption);
    HF_OP(b, OptionOk);
    HF_OP(b, Quit);
    HF_OP(b, OnButtonShowLeaderboard);
    HF_OP(b, LoadHomeAsyncScene);
}

void MainController::Start() {
    const Prefs& prefs = world().prefs;
    Music = StoredVolume(prefs, "Music");
    if (Musicvolume) Musicvolume->SetValue(Music);
    Fx = StoredVolume(prefs, "Fx");
    if (Fxvolume) Fxvolume->SetValue(Fx);
    HoneyTotolMain = prefs.GetInt("TotolScore", SharedState::TotolScore);
    // While the options card is open, Leaderboard and Quit behind it cannot be pressed.
    if (GameObject* card = PopupOption.Get()) card->modal = true;
}

void MainController::Update(float) {
    scoreShown_.Write(ScoreTotolTextTMP, HoneyTotolMain);
    if (music && Musicvolume) music->SetVolume(Musicvolume->value);
    // Esc closes the options popup through its confirm button, the popup's only way out.
    if (world().input.backDown && PopupOption && PopupOption->ActiveSelf()) OptionOk();
}

void MainController::OpenOption() {
    if (PopupOption) PopupOption->SetActive(true);
}

// The music's volume, which follows the slider every frame, is the one confirmed.
void MainController::OptionOk() {
    Prefs& prefs = world().prefs;
    if (music) Music = music->volume;
    prefs.SetFloat("Music", Music);
    if (Fxvolume) Fx = Fxvolume->value;
    prefs.SetFloat("Fx", Fx);
    if (PopupOption) PopupOption->SetActive(false);
}

// A second press while the factory is on its way would store and load again for nothing.
void MainController::StartGame() {
    if (world().SceneLoadPending()) return;
    world().prefs.SetFloat("Music", Music);
    world().prefs.SetFloat("Fx", Fx);
    LoadHomeAsyncScene();
}

// The engine polls the background read once per frame and swaps the scenes when it is done.
void MainController::LoadHomeAsyncScene() {
    world().LoadScene("Game");
}

void MainController::Quit() {
    world().app.Quit();
}

void MainController::OnButtonShowLeaderboard() {
    world().log.Info("showing leaderboard");
    PlayGameController::ShowLeaderboardUI();
}

}  // namespace hf
