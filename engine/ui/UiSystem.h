#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Button;
class Canvas;

// The UI module: keeps the enabled canvases, lays them out (also headless), fills the
// renderer's draw list, hit-tests and turns pointer input into UI pointer events in the
// platform-events phase:
//   press:   OnPointerDown on the nearest handler above the hit graphic; the nearest drag
//            handler gets OnInitializePotentialDrag;
//   move:    OnBeginDrag once the pointer has moved dragThreshold pixels from the press
//            (at once for handlers that turn the threshold off), then OnDrag per move; a
//            drag taken by another object than the pressed one releases that one (no click);
//   release: OnPointerUp, OnPointerClick when released over the pressed object, OnEndDrag.
// Hit-tests skip graphics that are fully transparent (alpha 0, canvas groups included),
// that do not take raycasts, that sit under a canvas group that does not block raycasts or
// outside their mask, and world-space canvases (they only display).
class UiSystem : public EngineModule {
public:
    static UiSystem& Get() { return Engine::Current()->GetOrAddModule<UiSystem>(); }
    static UiSystem* Find() { return Engine::Current() ? Engine::Current()->GetModule<UiSystem>() : nullptr; }

    UiSystem();
    ~UiSystem() override;

    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10;

    int Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Changes whenever a canvas is enabled or disabled anywhere: what a canvas's answer
    // to isRootCanvas() depends on, besides its ancestors.
    uint64_t canvasSetVersion() const { return _canvasSetVersion; }

    // Lays out every enabled root canvas now. Each element is placed again only when what
    // it is placed from changed (RectTransform::LayOutIn); the walk itself still visits
    // every active element, for the draw list and the canvas groups.
    void UpdateLayout();
    // Elements the last UpdateLayout placed again (root rectangles not counted).
    int lastLayoutCount() const { return _laidOut; }
    // Layout, then every visible graphic's quads in draw order (the bridge's build).
    void BuildDrawList(UiDrawList& list);
    // The object of the topmost graphic hit at a screen point, or nullptr (uses the last layout).
    GameObject* Raycast(Vector2 screen) const;
    // The root canvas of the topmost graphic hit at a screen point, or nullptr.
    const Canvas* CanvasAt(Vector2 screen) const;
    // Whether a click at the middle of the button would reach it now: it is interactable
    // and nothing covers it there. It lays out first; with layoutAgain false a layout made
    // earlier in this frame will do (objects are destroyed only at a frame's end).
    bool IsClickable(Button& button, bool layoutAgain = true);
    // Whether a pressed pointer started on a UI element.
    bool IsPointerOverUi(int pointerId) const;

    // Pointer input in, UI events out (the input module's pointer events arrive here).
    void ProcessPointer(const input::InputEvent& e);

    struct DrawItem {
        Canvas* canvas;  // the root canvas it is drawn on
        Graphic* graphic;
        const RectTransform* rect;
        DrawContext context;
        bool raycast;
    };
    const std::vector<DrawItem>& drawItems() const { return _items; }

    // Raised after every button's onClick, whatever the button (the click sound listens).
    Event<OwnedBy<Button>, Button&> buttonClicked;

private:
    struct Walk {
        Canvas* canvas;
        DrawContext context;
        bool interactable;
        bool blocks;
    };
    void LayoutCanvas(Canvas& canvas);
    void Visit(GameObject& o, RectTransform& parent, Walk walk);
    bool VisitComponents(GameObject& o, RectTransform& rt, Walk& walk);
    static void RefreshParts(GameObject& o, RectTransform& rt);
    void ProcessDrag(PointerEventData& p);
    PointerEventData* FindPointer(int id);

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    std::vector<DrawItem> _items;
    std::vector<PointerEventData> _pointers;
    int _registrations = 0;
    uint64_t _canvasSetVersion = 0;
    int64_t _laidOutFrame = -1;  // the frame of the last layout
    int _laidOut = 0;
    ScopedConnection _input;
};

}  // namespace engine::ui
