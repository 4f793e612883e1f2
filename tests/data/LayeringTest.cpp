// The factory's layers as a player sees them: every panel is drawn above the bar and the
// header, a popup above the panel that raised it, the milestone cards above the panels, and
// the devil-mode offer above the first-clear card that announces it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Layout.h"

namespace {

class Layering : public ::testing::Test {
protected:
    void SetUp() override {
        hf::Types().ResetClassWide();
        hf::RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.echoLog = false;
        rt_ = std::make_unique<hf::Runtime>(o, audio_);
        rt_->world.LoadSceneNow("Game");
        // Everything shown at once, so the draw list holds every object in its place.
        for (const auto& object : rt_->world.Objects())
            if (object && object->ui) object->SetActive(true);
        const auto list = hf::InterfaceDrawList(rt_->world);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = list[i]->Path();
            last_[Top(path)] = i;
            if (!first_.count(Top(path))) first_[Top(path)] = i;
        }
    }
    void TearDown() override {
        rt_.reset();
        hf::Types().ResetClassWide();
    }
    // "Canvas/PopupResearch/Close" -> "PopupResearch": the layer an object belongs to.
    static std::string Top(const std::string& path) {
        const size_t a = path.find('/');
        if (a == std::string::npos) return path;
        const size_t b = path.find('/', a + 1);
        return path.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    }
    // Whether the whole of `upper` is drawn after the whole of `lower`.
    void ExpectAbove(const std::string& upper, const std::string& lower) {
        ASSERT_TRUE(first_.count(upper)) << upper;
        ASSERT_TRUE(last_.count(lower)) << lower;
        EXPECT_GT(first_[upper], last_[lower]) << upper << " is drawn under " << lower;
    }

    hf::AudioDevice audio_;
    std::unique_ptr<hf::Runtime> rt_;
    std::map<std::string, size_t> first_, last_;
};

TEST_F(Layering, PanelsCoverTheBarAndPopupsCoverTheirPanels) {
    const char* panels[] = {"PopupResearch",    "PopupBeeResearch", "PopupProductResearch", "PopupBeePeak",
                            "PopupProductPeak", "PopupUpgrade",     "PopupHireWalker",      "PopupReport",
                            "PopupMainMenu",    "PopupOption",      "PopupNoMoney",         "PopupHowtoPlay"};
    for (const char* panel : panels) {
        ExpectAbove(panel, "Bar");
        ExpectAbove(panel, "Header");
        ExpectAbove(panel, "LevelDigits");
    }
    for (const char* popup : {"PopupNewBee", "PopupNewProduct"}) {
        ExpectAbove(popup, "PopupResearch");
        ExpectAbove(popup, "PopupBeeResearch");
        ExpectAbove(popup, "PopupProductResearch");
    }
    for (const char* popup :
         {"PopupNewUpgradeBelt", "PopupNewUpgradePump", "PopupNewUpgradeGear", "PopupNewUpgradeTank"})
        ExpectAbove(popup, "PopupUpgrade");
    ExpectAbove("PopupHowtoHire", "PopupHireWalker");
    // An announcement comes when its research or upgrade ends, whatever is open then.
    for (const char* popup : {"PopupNewBee", "PopupNewUpgradeTank"})
        for (const char* open : {"PopupMainMenu", "PopupOption", "PopupNoMoney"}) ExpectAbove(popup, open);
    for (const char* card : {"PopupLevelup10", "PopupLevelup90", "PopupLevelup99", "PopupClearStepOne"})
        for (const char* panel : panels) ExpectAbove(card, panel);
    ExpectAbove("PopupDevilMode", "PopupClearStepOne");
    ExpectAbove("PopupDevilMode", "PopupLevelup99");
}

}  // namespace
