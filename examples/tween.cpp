// tween: a box hops and squashes in a sequence, over and over; the tween is linked to its
// object, so it ends when the object does.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "examples/Example.h"

namespace {

using namespace engine;

class Hopper : public Component {
public:
    void Start() override {
        Transform& t = transform();
        Tweens::Sequence()
            .Append(DOMoveY(t, 1.5f, 0.35f).SetEase(Ease::OutQuad))
            .Append(DOMoveY(t, 0.5f, 0.35f).SetEase(Ease::InQuad))
            .Append(DOScale(t, Vector3(1.3f, 0.7f, 1.3f), 0.1f))
            .Append(DOScale(t, Vector3(1), 0.15f))
            .SetLoops(-1)
            .SetLink(gameObject());
    }
};

}  // namespace

EXAMPLE(tween, "tweens and sequences with eases, loops and a link to their object") {
    examples::Stage(scene, {0, 1, -6});
    auto& box = scene.CreateGameObject("Box");
    box.transform().SetPosition({0, 0.5f, 0});
    AddPrimitive(box, PrimitiveType::RoundedBox, Vector3(1), Color{0.3f, 0.6f, 0.95f, 1}, 0.15f);
    box.AddComponent<Hopper>();
}
