#include "game/UI/Windows/SkinWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace UI::Windows {

using com::velmoor::ads::Runtime::Services::IAdsService;
using com::velmoor::windows::Runtime::Windows::IWindowService;

void SkinWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           IAdsService& adsService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _adsService = &adsService;
}

void SkinWindow::Start() {
    if (auto* b = defaultSkinButton.Get()) b->onClick.Subscribe(this, &SkinWindow::OnDefaultSkinClick);
    if (auto* b = vipSkinButton.Get()) b->onClick.Subscribe(this, &SkinWindow::OnVipSkinClick);
}

void SkinWindow::OnDefaultSkinClick() {
    engine::Log::Info("default skin add");
}

void SkinWindow::OnVipSkinClick() {
    _adsService->ShowRewarded(kVipPlacement, [](bool watched) {
        engine::Log::Info(watched ? "vip and default skin add" : "default skin add");
    });
}

}  // namespace UI::Windows
