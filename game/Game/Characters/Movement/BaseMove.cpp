#include "game/Game/Characters/Movement/BaseMove.h"

namespace Game::Characters::Movement {

void BaseMove::FixedUpdate() {
    if (!CanMove) return;
    if (NeedMove()) {
        if (!_moving) StartMove();
        Rotate();
        Move();
    } else if (_moving) {
        EndMove();
    }
}

void BaseMove::EndMove() {
    _moving = false;
    OnEndMove.Invoke();
}

void BaseMove::StartMove() {
    _moving = true;
    OnStartMove.Invoke();
}

}  // namespace Game::Characters::Movement
