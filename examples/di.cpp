// di: a container builds a service from what its constructor asks for. The score board
// wants an IClock; the container answers with the one bound to it, made once.
#include <memory>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Register.h"
#include "examples/Example.h"

namespace {

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class FixedClock : public IClock {
public:
    int Now() const override { return 42; }
};
DI_REGISTER(FixedClock, IClock);

class ScoreBoard {
public:
    DI_INJECT(ScoreBoard(IClock& clock)) : _clock(clock) {}
    void Report() const { engine::Log::Info("di: the score board reads {} from its clock", _clock.Now()); }

private:
    IClock& _clock;
};
DI_REGISTER(ScoreBoard);

}  // namespace

EXAMPLE(di, "a container binding an interface to a class and injecting it") {
    static std::unique_ptr<engine::di::DiContainer> container;  // the scene's services live on
    container = std::make_unique<engine::di::DiContainer>(nullptr, &scene);
    container->Bind<IClock>().To<FixedClock>().AsSingle();
    container->Bind<ScoreBoard>().AsSingle();
    container->Resolve<ScoreBoard>().Report();
}
