// The factory's menu and options panels: their longest texts, wrapped at their boxes' width
// as the drawing wraps them, stay inside their boxes (and so on their panels).
#include <gtest/gtest.h>

#include <string>

#include "SdlFixture.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "game/factory/GameController.h"

namespace hf::sdl::test {
namespace {

class PanelTextTest : public SdlWorld {
protected:
    void SetUp() override { Open(HF_SOURCE_ASSETS, "Game"); }
    // The text's wrapped height against its box, at one output pixel per logical pixel.
    void ExpectFits(const std::string& path) {
        SCOPED_TRACE(path);
        const GameObject& o = Object(path);
        const Text& text = *o.Get<Text>();
        const Rect box = o.ScreenRect();
        const TextTexture t = frame->Letters().Get(&text, text.text, static_cast<int>(text.fontSize),
                                                   static_cast<int>(box.w), 0, text.color);
        ASSERT_TRUE(t.texture) << text.text;
        EXPECT_LE(t.w, box.w) << text.text;
        EXPECT_LE(t.h, box.h) << text.text;
    }
    GameController& Controller() { return *world().FindFirst<GameController>(); }
    // A handler by its name, as the panel's buttons call it.
    void Call(std::string_view op) {
        const OpInfo* o = GameController::StaticType().FindOp(op);
        ASSERT_NE(o, nullptr) << op;
        o->call(&Controller());
    }
};

TEST_F(PanelTextTest, TheExportMessageFromADeepDataFolderWrapsInsideTheMenu) {
    Call("OpenMenu");
    Call("ExportProgress");  // this run keeps no data folder: it says so
    ExpectFits("Canvas/PopupMainMenu/TransferMessage");
    // A data folder of 140 characters, as the export names it on the panel.
    std::string folder = "/home/a-player-with-a-long-name";
    while (folder.size() < 140) folder += "/.local/share/honey-factory";
    folder.resize(140);
    Controller().TransferMessageTMP->text = "progress exported to progress-export.json\n" + folder;
    ExpectFits("Canvas/PopupMainMenu/TransferMessage");
}

TEST_F(PanelTextTest, TheInterfaceSizeCaptionWithItsNoteFitsAboveItsSlider) {
    Call("OpenOption");
    for (const float percent : {75.0f, 200.0f}) {
        Controller().InterfaceScale->SetValue(percent);
        ASSERT_NE(Controller().InterfaceScaleTMP->text.find('\n'), std::string::npos);  // with the note
        ExpectFits("Canvas/PopupOption/InterfaceScaleCaption");
    }
}

}  // namespace
}  // namespace hf::sdl::test
