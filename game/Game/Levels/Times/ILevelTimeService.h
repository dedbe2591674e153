#pragma once

namespace Game::Levels::Times {

// The level's elapsed play time in seconds of the game clock, counting up from 0.
class ILevelTimeService {
public:
    virtual ~ILevelTimeService() = default;
    virtual float CurrentTime() const = 0;
    virtual bool IsRunning() const = 0;
    virtual void AddTime(float time) = 0;
    // Never below 0.
    virtual void RemoveTime(float time) = 0;
    // Starts or stops counting; the elapsed time is kept.
    virtual void Run(bool state) = 0;
};

}  // namespace Game::Levels::Times
