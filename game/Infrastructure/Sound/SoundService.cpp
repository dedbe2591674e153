#include "game/Infrastructure/Sound/SoundService.h"

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Infrastructure::Sound {
namespace {

struct GameSound {
    std::string_view name;
    float volume;  // balanced by ear against the others
};
constexpr GameSound kGameSounds[] = {
    {Sounds::kCaptureTick, 0.5f}, {Sounds::kPickUp, 0.8f},      {Sounds::kDrop, 0.8f},
    {Sounds::kDelivery, 0.9f},    {Sounds::kVictory, 1.0f},     {Sounds::kStar, 0.8f},
    {Sounds::kClick, 0.6f},       {Sounds::kPowerUp, 0.9f},     {Sounds::kVase, 0.9f},
    {Sounds::kDoor, 0.7f},        {Sounds::kCaptureMiss, 0.6f},
};

}  // namespace

void SoundService::Initialize() {
    LoadSounds();
    engine::audio::AudioSystem::Get().SetMuted(!IsSoundOn());
    _buttons = engine::ui::UiSystem::Get().buttonClicked.Subscribe(
        [this](engine::ui::Button& button) { OnButtonClicked(button); });
    _listening = true;
}

void SoundService::Dispose() {
    // The UI module may already be gone at shutdown.
    if (auto* ui = engine::ui::UiSystem::Find(); ui && _listening) ui->buttonClicked.Unsubscribe(_buttons);
    _listening = false;
}

void SoundService::LoadSounds() {
    auto& audio = engine::audio::AudioSystem::Get();
    const auto folder = engine::Engine::Current()->settings().assetsPath / "audio";
    for (const GameSound& sound : kGameSounds) {
        const std::string name(sound.name);
        try {
            audio.Load(name, folder / (name + ".wav"), sound.volume);
        } catch (const engine::audio::AudioError& e) {
            engine::Log::Warning("Sound '{}' stays silent: {}", name, e.what());
        }
    }
}

void SoundService::Play(std::string_view sound) {
    if (auto* audio = engine::audio::AudioSystem::Find()) audio->Play(sound);
}

void SoundService::SetSoundOn(bool on) {
    const bool changed = on != IsSoundOn();
    _profile.SetSoundOn(on);
    if (auto* audio = engine::audio::AudioSystem::Find()) audio->SetMuted(!on);
    if (changed) Raise(OnSoundChange, on);
}

void SoundService::Tick() {
    auto* input = engine::input::InputSystem::Find();
    if (input && input->GetKeyDown(kToggleKey)) ToggleSound();
}

}  // namespace Infrastructure::Sound
