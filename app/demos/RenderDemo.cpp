/*
 * Puts together a whole showcase scene in code: camera, sun, island, props, heroes, particles and
 * a HUD. Prop and Part turn a line of numbers into a primitive in the world or under a parent, and
 * Element does the same for UI rectangles. The moving things are small components that work on
 * their own object: ShineSweep writes shader properties, Bobber moves the transform in the fixed
 * step and RingFiller advances an image. BuildRenderDemo runs once to create everything; after
 * that the components carry the scene.
 */
#include "app/demos/RenderDemo.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderInterpolation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace lanternfall::demos {
namespace {
using namespace engine;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x8FD16A becomes 143/255 = 0.56,
// 209/255 = 0.82 and 106/255 = 0.42.
Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// Sweeps the shine band across its renderer, pausing between sweeps.
class ShineSweep : public Component {
public:
    // Sweeps per second while the band is moving, so one sweep takes 1 / 0.75 = 1.33 seconds. It
    // is a divisor and must not be 0.
    float speed = 0.75f;
    // Seconds of rest between the end of one sweep and the start of the next.
    float pause = 1.0f;
    void Update() override {
        _t += Time::deltaTime();
        float cycle = 1.0f / speed + pause;
        // Time within the cycle, measured in sweeps: t runs from 0 to 1 while the band crosses and
        // on to 1.75 during the pause, as the cycle lasts 1.33 + 1 = 2.33 seconds.
        float t = std::fmod(_t, cycle) * speed;
        // The renderer's present block is read first, so that properties set by other code are
        // kept when the block is written back.
        MaterialPropertyBlock block;
        gameObject().GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        block.SetFloat("_ShineLocation", std::min(t, 1.0f));
        // During the pause the location stays clamped at 1, and a width of 0 hides the band there.
        block.SetFloat("_ShineWidth", t <= 1.0f ? 0.1f : 0.0f);
        gameObject().GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    }

private:
    float _t = 0;
};

// Bobs and turns in the fixed step, drawn interpolated.
class Bobber : public Component {
public:
    Vector3 origin{0};
    // The place given by the builder becomes the point to swing about, so the object must be
    // positioned before Start runs.
    void Start() override { origin = transform().position(); }
    void FixedUpdate() override {
        _t += Time::fixedDeltaTime();
        // Each step computes the position from the origin instead of adding to the last one, so no
        // error builds up. The swing is 0.25 either way with a period of 3.14 seconds; a full turn
        // takes 6 seconds.
        transform().SetPosition(origin + Vector3(0, 0.25f * std::sin(_t * 2.0f), 0));
        transform().SetRotation(math::Euler(0, _t * 60.0f, 0));
    }

private:
    float _t = 0;
};

// The meaning of size depends on the shape: boxes take three full extents, a sphere its radius in
// x, a cylinder or capsule its radius and height, with the rest left at 0. In this scene extra is
// passed only for rounded boxes.
GameObject& Prop(Scene& s, const char* name, PrimitiveType type, const Vector3& size, const Color& color,
                 const Vector3& position, float extra = 0) {
    GameObject& go = s.CreateGameObject(name);
    go.transform().SetPosition(position);
    AddPrimitive(go, type, size, color, extra);
    return go;
}

// Like Prop, but the position is relative to the parent, so a composed figure can be moved or
// turned by its root alone.
GameObject& Part(GameObject& parent, const char* name, PrimitiveType type, const Vector3& size,
                 const Color& color, const Vector3& localPosition, float extra = 0) {
    GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(localPosition);
    AddPrimitive(go, type, size, color, extra);
    return go;
}

// A little hero composed of primitives.
GameObject& Hero(Scene& s, const Vector3& position, const Color& body) {
    GameObject& root = s.CreateGameObject("Hero");
    root.transform().SetPosition(position);
    // The capsule is 1.1 high and centred at 0.55, so the hero's origin is at its feet and a
    // position with y 0 stands on the ground.
    Part(root, "Body", PrimitiveType::Capsule, {0.38f, 1.1f, 0}, body, {0, 0.55f, 0});
    Part(root, "Head", PrimitiveType::Sphere, {0.34f, 0, 0}, Hex(0xFFD9B8), {0, 1.3f, 0});
    // The eyes are on -z, the camera's side, so these heroes face the viewer without being turned.
    Part(root, "EyeL", PrimitiveType::Sphere, {0.05f, 0, 0}, Hex(0x202030), {-0.11f, 1.36f, -0.3f});
    Part(root, "EyeR", PrimitiveType::Sphere, {0.05f, 0, 0}, Hex(0x202030), {0.11f, 1.36f, -0.3f});
    Part(root, "Cap", PrimitiveType::Cone, {0.3f, 0.35f, 0}, body, {0, 1.72f, 0});
    return root;
}

// Fills the capture ring over and over, as a hero capturing an object would.
class RingFiller : public Component {
public:
    void Update() override {
        auto* image = gameObject().GetComponent<ui::Image>();
        // The remainder wraps a full ring back to the start and keeps the surplus. At 0.4 a second
        // one round takes 2.5 seconds, the first one less because the ring starts at 0.65.
        image->SetFillAmount(std::fmod(image->FillAmount() + Time::deltaTime() * 0.4f, 1.0f));
    }
};

ui::RectTransform& Element(GameObject& parent, const char* name, Vector2 size, Vector2 anchor,
                           Vector2 position) {
    auto& go = parent.CreateChild(name);
    auto& rt = ui::RectTransformOf(go);
    // Equal anchors pin the element to one point of its parent, so sizeDelta is its real size and
    // the position an offset from that point: anchor {0.5, 1} with {0, -110} lies 110 below the
    // middle of the top edge.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
}

// The HUD: a level label, coins, stars and a capture ring; the joystick from its prefab.
void BuildHud(Scene& s) {
    auto& canvasGo = s.CreateGameObject("HUD");
    canvasGo.AddComponent<ui::Canvas>();
    canvasGo.AddComponent<ui::CanvasScaler>();
    auto& bar =
        Element(canvasGo, "TopBar", {1000, 150}, {0.5f, 1}, {0, -110}).gameObject().AddComponent<ui::Image>();
    bar.sprite = ui::Sprite::Shape(ui::UiShape::RoundedRectangle, 40);
    bar.color = {0.1f, 0.15f, 0.3f, 0.55f};
    auto& label = Element(bar.gameObject(), "Level", {500, 120}, {0.5f, 0.5f}, {0, 0})
                      .gameObject()
                      .AddComponent<ui::Text>();
    label.SetText("LEVEL 7");
    label.fontSize = 72;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};
    auto& coin = Element(bar.gameObject(), "Coin", {90, 90}, {0, 0.5f}, {90, 0})
                     .gameObject()
                     .AddComponent<ui::Image>();
    coin.sprite = ui::Sprite::Shape(ui::UiShape::Coin);
    coin.color = Hex(0xFFC629);
    auto& coins = Element(bar.gameObject(), "Coins", {200, 100}, {0, 0.5f}, {250, 0})
                      .gameObject()
                      .AddComponent<ui::Text>();
    coins.SetText("120");
    coins.fontSize = 60;
    coins.alignment = ui::TextAnchor::MiddleLeft;
    coins.color = Hex(0xFFE27A);
    for (int i = 0; i < 3; ++i) {
        // The stars are measured from the bar's right edge, at -260, -175 and -90. The first two
        // are gold and the third is a faint white, showing two of three earned.
        auto& star = Element(bar.gameObject(), "Star", {80, 80}, {1, 0.5f}, {-260.0f + i * 85, 0})
                         .gameObject()
                         .AddComponent<ui::Image>();
        star.sprite = ui::Sprite::Shape(ui::UiShape::Star);
        star.color = i < 2 ? Hex(0xFFD23F) : Color{1, 1, 1, 0.35f};
    }
    // A faint full ring lies under the green one, with the same size and thickness, so the part
    // not yet filled still shows as a track.
    auto& ringBack = Element(canvasGo, "RingBack", {180, 180}, {0.5f, 0.5f}, {-230, 230})
                         .gameObject()
                         .AddComponent<ui::Image>();
    ringBack.sprite = ui::Sprite::Shape(ui::UiShape::Ring, 0.28f);
    ringBack.color = {1, 1, 1, 0.35f};
    auto& ring = Element(ringBack.gameObject(), "Ring", {180, 180}, {0.5f, 0.5f}, {0, 0})
                     .gameObject()
                     .AddComponent<ui::Image>();
    ring.sprite = ui::Sprite::Shape(ui::UiShape::Ring, 0.28f);
    ring.color = Hex(0x4CE27A);
    // The fill settings below count only for an image of type Filled.
    ring.type = ui::ImageType::Filled;
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillAmount = 0.65f;
    ring.gameObject().AddComponent<RingFiller>();
    // What Load returns is the template; the scene gets a copy of it. On a null result the HUD
    // simply has no joystick.
    if (GameObject* input = Resources::Load("prefabs/ui/InputCanvas")) Instantiate(*input);
}

}  // namespace

// The ads and UI demos call this first and add to the result, so a change here shows in them as
// well.
void BuildRenderDemo(Scene& s) {
    auto& camGo = s.CreateGameObject("Main Camera");
    camGo.transform().SetPosition({0, 11.5f, -14.0f});
    camGo.transform().SetEulerAngles({38, 0, 0});
    auto& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.clearFlags = CameraClearFlags::Skybox;

    auto& sun = s.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<DirectionalLight>();

    // The level: a soft green island on a sandy base.
    Prop(s, "Ground", PrimitiveType::RoundedBox, {12, 1, 14}, Hex(0x8FD16A), {0, -0.5f, 0}, 0.4f)
        .GetComponent<MeshRenderer>()
        ->material->smoothness = 0.1f;
    // The base spans y from -1.8 to -0.6 and so reaches into the ground slab, which ends at -1; no
    // gap can show. It is 0.3 wider on each side, which leaves a sandy rim.
    Prop(s, "Base", PrimitiveType::RoundedBox, {12.6f, 1.2f, 14.6f}, Hex(0xF2D49B), {0, -1.2f, 0}, 0.5f);

    // A crate with an outline: the object a hero could take.
    auto& crate = Prop(s, "Crate", PrimitiveType::RoundedBox, {1.4f, 1.4f, 1.4f}, Hex(0xE8934A),
                       {-2.2f, 0.7f, 0.5f}, 0.12f);
    auto& outline = crate.AddComponent<Outline>();
    outline.SetOutlineWidth(0.08f);
    outline.SetOutlineColor(Hex(0xFFFFFF));

    // A shining treasure chest.
    auto& chest = Prop(s, "Chest", PrimitiveType::RoundedBox, {1.6f, 1.0f, 1.0f}, Hex(0x4AA3E8),
                       {2.3f, 0.5f, 1.6f}, 0.15f);
    // ShineSweep looks up a MeshRenderer on its own object, which Prop has already given the
    // chest.
    chest.AddComponent<ShineSweep>();
    auto& chestOutline = chest.AddComponent<Outline>();
    chestOutline.SetOutlineWidth(0.06f);
    chestOutline.SetOutlineColor(Hex(0xFFE14D));

    // A floating gem, moved in the fixed step and drawn interpolated, with sparkles.
    auto& gem = Prop(s, "Gem", PrimitiveType::Sphere, {0.45f, 0, 0}, Hex(0xC86BFA), {0.2f, 1.6f, 3.5f});
    gem.GetComponent<MeshRenderer>()->material->emissionColor = {0.25f, 0.05f, 0.35f, 1};
    gem.GetComponent<MeshRenderer>()->material->smoothness = 0.9f;
    // Carries the gem between y 1.35 and 1.85, above the Pad placed further down at the same x and
    // z.
    gem.AddComponent<Bobber>();
    gem.AddComponent<RenderInterpolation>();
    // The emitter is a child of the gem and moves with it. At 30 particles a second living 1.2
    // seconds, about 36 are alive at a time.
    auto& sparkles = gem.CreateChild("Sparkles").AddComponent<ParticleSystem>();
    sparkles.shape = ParticleShape::Sphere;
    sparkles.shapeRadius = 0.6f;
    sparkles.startSpeed = 0.6f;
    sparkles.startSize = 0.18f;
    sparkles.startLifetime = 1.2f;
    sparkles.rateOverTime = 30;
    sparkles.startColor = Hex(0xFFF2A8);
    // The end colour has alpha 0, so sparkles fade out instead of vanishing at once.
    sparkles.colorOverLifetimeEnd = {1, 0.7f, 1, 0};
    sparkles.sizeOverLifetimeEnd = 0.3f;

    // Heroes.
    Hero(s, {-0.6f, 0, -1.8f}, Hex(0xF25C54));
    Hero(s, {0.9f, 0, -2.4f}, Hex(0x5CC8F2)).transform().SetEulerAngles({0, 25, 0});

    // Scenery: trees, a pillar, stones.
    const Vector3 trees[] = {{-4.5f, 0, 4.8f}, {4.6f, 0, 5.2f}, {-4.8f, 0, -3.5f}, {4.4f, 0, -4.6f}};
    for (const auto& p : trees) {
        auto& tree = s.CreateGameObject("Tree");
        tree.transform().SetPosition(p);
        Part(tree, "Trunk", PrimitiveType::Cylinder, {0.18f, 0.8f, 0}, Hex(0x9A6B47), {0, 0.4f, 0});
        Part(tree, "Crown", PrimitiveType::Cone, {0.8f, 1.8f, 0}, Hex(0x3FAE5A), {0, 1.6f, 0});
    }
    Prop(s, "Pillar", PrimitiveType::Cylinder, {0.45f, 2.2f, 0}, Hex(0xF4F1EA), {3.8f, 1.1f, -1.2f});
    Prop(s, "Stone", PrimitiveType::Sphere, {0.5f, 0, 0}, Hex(0xB9C2CC), {-3.6f, 0.25f, -0.8f});
    Prop(s, "Pad", PrimitiveType::Cylinder, {0.9f, 0.12f, 0}, Hex(0xFFD34D), {0.2f, 0.06f, 3.5f});

    // Dust puffs at the crate, as when it is pushed.
    auto& dustGo = s.CreateGameObject("Dust");
    dustGo.transform().SetPosition({-2.2f, 0.1f, -0.3f});
    auto& dust = dustGo.AddComponent<ParticleSystem>();
    dust.shapeAngle = 60;
    dust.startSpeed = 1.2f;
    dust.startSize = 0.35f;
    dust.startLifetime = 0.9f;
    dust.rateOverTime = 18;
    dust.gravityModifier = 0.1f;
    dust.startColor = {0.95f, 0.9f, 0.8f, 0.8f};
    dust.sizeOverLifetimeEnd = 2.0f;
    dust.bursts.push_back({0, 8});

    BuildHud(s);
}

void RegisterRenderDemo(SceneManager& scenes) {
    scenes.Register("render_demo", {nullptr, BuildRenderDemo});
}

}  // namespace lanternfall::demos
