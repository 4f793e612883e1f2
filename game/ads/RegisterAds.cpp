/*
 * Adds the component types of the ads to the registry; a new ads component needs its own line here
 * to be registered.
 */
#include "engine/scene/Schema.h"
#include "game/ads/Admanager.h"
#include "game/ads/ReceiveMoney.h"
#include "game/ads/SponsorScreen.h"
#include "game/ads/UIManager.h"

namespace hf {

// The component types of this subsystem.
void RegisterAdsTypes(TypeRegistry& registry) {
    registry.Add(Admanager::StaticType());
    registry.Add(UIManager::StaticType());
    registry.Add(ReceiveMoney::StaticType());
    registry.Add(SponsorScreen::StaticType());
}

}  // namespace hf
