#pragma once
#include "engine/core/Component.h"
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace Infrastructure {

// Starts advertising on its first frame and stops it at the end of the run; its object
// survives scene loads, so every scene shares the ads loaded once.
class AdsBootstraper : public engine::Component {
public:
    void Construct(com::velmoor::ads::Runtime::Services::IAdsService& adsService) {
        _adsService = &adsService;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Owned by the application context, which outlives every persistent object.
    com::velmoor::ads::Runtime::Services::IAdsService* _adsService = nullptr;
};
DI_REGISTER(AdsBootstraper);

}  // namespace Infrastructure
