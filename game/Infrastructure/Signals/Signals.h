#pragma once
// The game scene's signals. They carry no data: the type alone says what happened.

namespace Infrastructure::Signals {

struct StartGameSignal {};
struct SkipLevelSignal {};
struct NextLevelSignal {};
struct VictoryLevelSignal {};
struct FailLevelSignal {};
struct RestartLevelSignal {};
struct DropButtonClickSignal {};
struct SwitchHeroTutorialSignal {};

}  // namespace Infrastructure::Signals
