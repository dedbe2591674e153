#include "packages/savesystem/Mono/DataIntegration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace com::velmoor::savesystem::Mono {

void DataIntegration::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void DataIntegration::Update() {
    if (_notice && engine::Time::unscaledTime() >= _noticeUntil) engine::Destroy(*_notice);
}

void DataIntegration::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !_dataContainer) return;
    if (_dataContainer->Save()) {
        _failureTold = false;
    } else if (!_failureTold) {
        _failureTold = true;
        ShowSaveFailedNotice();
    }
}

// The engine's quit path destroys persistent objects last, so this is the final save. No
// frame is drawn after it, so a failure is said in the log, where a player's report finds it.
void DataIntegration::OnDestroy() {
    if (_dataContainer && !_dataContainer->Save()) engine::Log::Error("{}", kQuitSaveFailedText);
}

// A strip along the top of the screen, above every canvas but the ad overlay's.
void DataIntegration::ShowSaveFailedNotice() {
    auto& root = gameObject().CreateChild(kNoticeName);
    engine::ui::RectTransformOf(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = 90;
    root.AddComponent<engine::ui::CanvasScaler>();
    auto& strip = root.CreateChild("Strip");
    auto& stripRect = engine::ui::RectTransformOf(strip);
    stripRect.anchorMin = {0, 1};
    stripRect.anchorMax = {1, 1};
    stripRect.pivot = {0.5f, 1};
    stripRect.sizeDelta = {0, 120};
    strip.AddComponent<engine::ui::Image>().color = {0.1f, 0.05f, 0.05f, 0.85f};
    auto& label = strip.CreateChild("Message");
    engine::ui::RectTransformOf(label).Stretch();
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetText(kNoticeText.str());
    text.fontSize = 34;
    text.color = {1, 0.85f, 0.8f, 1};
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    _notice = &root;
    _noticeUntil = engine::Time::unscaledTime() + kNoticeSeconds;
}

}  // namespace com::velmoor::savesystem::Mono
