// async: a component's coroutines. A routine counts down over several frames with waits of
// game time; it ends with its component, which a task would too.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "examples/Example.h"

namespace {

using namespace engine;

class Countdown : public Component {
public:
    void Start() override { StartCoroutine(Count()); }

private:
    Routine Count() {
        for (int i = 3; i > 0; --i) {
            Log::Info("async: {} at {:.2f} s", i, Time::time());
            co_await WaitForSeconds(0.25f);
        }
        co_await NextFrame();
        Log::Info("async: lift-off at {:.2f} s", Time::time());
        Destroy(gameObject());  // and with it anything it still runs
    }
};

}  // namespace

EXAMPLE(async, "routines and tasks that wait frames and game time, owned by their component") {
    scene.CreateGameObject("Countdown").AddComponent<Countdown>();
}
