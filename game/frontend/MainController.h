#pragma once
// The menu scene's controller: the stored total score, the menu music at the music slider's
// volume, the options popup, the leaderboard, quitting, and the start button that loads the
// factory in the background.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "game/state/Labels.h"

namespace hf {

class MainController : public Component {
    HF_COMPONENT(MainController)
public:
    Handle<AudioSource> music;  // the menu music; its volume follows Musicvolume every frame
    Handle<Slider> Musicvolume;
    Handle<Slider> Fxvolume;
    Handle<GameObject> PopupOption;
    // The volumes the player confirmed, here or in the factory's options; they outlive scenes.
    static inline float Music = 0;
    static inline float Fx = 0;
    Handle<Text> ScoreTotolTextTMP;
    int32_t HoneyTotolMain = 0;  // the total score read when the scene starts

    void Start() override;
    void Update(float dt) override;

    void StartGame();
    void OpenOption();
    void OptionOk();
    void Quit();
    void OnButtonShowLeaderboard();
    void LoadHomeAsyncScene();

private:
    FigureText scoreShown_;  // ScoreTotolTextTMP, written when the score or the label changes
};

}  // namespace hf
