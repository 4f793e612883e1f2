/*
 * Adds the frontend's component types to the registry the caller hands in, one StaticType() per
 * line; a new frontend component needs its own line here to be registered by this function.
 */
#include "engine/scene/Schema.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/GameServicesScreens.h"
#include "game/frontend/InAppReview.h"
#include "game/frontend/MainController.h"
#include "game/frontend/NewUpdate.h"
#include "game/frontend/PlayGameController.h"

namespace hf {

// The component types of this subsystem.
void RegisterFrontendTypes(TypeRegistry& registry) {
    registry.Add(GPGSIds::StaticType());
    registry.Add(PlayGameController::StaticType());
    registry.Add(GameServicesScreens::StaticType());
    registry.Add(MainController::StaticType());
    registry.Add(UpgradeSystem::NewUpdate::StaticType());
    registry.Add(InAppReview::StaticType());
    registry.Add(ReviewPrompt::StaticType());
}

}  // namespace hf
