/*
 * Ties the ads service to one persistent object: Start initializes it, OnDestroy disposes of it,
 * and both skip a null service.
 */
#include "game/Infrastructure/AdsBootstraper.h"

#include "engine/core/GameObject.h"

namespace Infrastructure {

void AdsBootstraper::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void AdsBootstraper::Start() {
    if (_adsService) _adsService->Initialize();
}

void AdsBootstraper::OnDestroy() {
    if (_adsService) _adsService->Dispose();
}

}  // namespace Infrastructure
