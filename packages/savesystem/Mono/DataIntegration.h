#pragma once
#include "engine/core/Component.h"
#include "engine/di/Register.h"
#include "engine/ui/DeclaredText.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace com::velmoor::savesystem::Mono {

// Writes the saved records when the player leaves the game: on every loss of focus (a
// phone may kill a backgrounded game without warning) and when the application ends. Its
// object survives scene loads, so one instance serves the whole run.
//
// A save that fails while the game goes on is told to the player once, by a small notice
// that fades by itself (the game stays playable); the next save tries again, and only a
// failure after a successful save shows the notice anew.
class DataIntegration : public engine::Component {
public:
    static constexpr const char* kNoticeName = "SaveFailedNotice";
    static inline const engine::ui::DeclaredText kNoticeText{
        "Your progress could not be saved. The game will try again."};
    // Logged when the save at the end of the run fails: nothing tries again after it.
    static constexpr const char* kQuitSaveFailedText =
        "The game ended without saving this session's latest progress; the save files keep the previous save";
    static constexpr double kNoticeSeconds = 4;  // real time

    void Construct(Runtime::Base::DataContainer& dataContainer) { _dataContainer = &dataContainer; }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void ShowSaveFailedNotice();

    bool _failureTold = false;
    engine::Ref<engine::GameObject> _notice;
    double _noticeUntil = 0;

    // Owned by the application context, which outlives every persistent object.
    Runtime::Base::DataContainer* _dataContainer = nullptr;
};
DI_REGISTER(DataIntegration);

}  // namespace com::velmoor::savesystem::Mono
