// The UI components and their fields as windows, HUDs and prefabs write them.
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Each registration below is a constant at namespace scope, so its constructor runs during static
// initialization, in the order written here. The enum names are therefore entered before the
// components whose fields have those types. The quoted strings are the spelling that asset files
// use: renaming a C++ enumerator or member leaves those files readable, while changing a string
// does not.
const EnumRegistration<RenderMode> kRenderMode("RenderMode",
                                               {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                {"WorldSpace", RenderMode::WorldSpace}});
// ScaleMode is nested in CanvasScaler but registered under its bare name, as AxisOptions of
// Joystick is further down; the string, not the C++ scope, is what a name in a file has to match.
const EnumRegistration<CanvasScaler::ScaleMode> kScaleMode(
    "ScaleMode", {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
const EnumRegistration<ImageType> kImageType("ImageType",
                                             {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
const EnumRegistration<FillMethod> kFillMethod("FillMethod", {{"None", FillMethod::None},
                                                              {"Horizontal", FillMethod::Horizontal},
                                                              {"Vertical", FillMethod::Vertical},
                                                              {"Radial360", FillMethod::Radial360}});
// Names are paired with enumerators one by one, so the order of this list carries no meaning. The
// order inside TextAnchor does: AnchorFractions computes from the number, and MiddleRight, which
// is 5, gives x = (5 % 3) * 0.5 = 1 and y = 1 - (5 / 3) * 0.5 = 0.5.
const EnumRegistration<TextAnchor> kTextAnchor("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                              {"UpperCenter", TextAnchor::UpperCenter},
                                                              {"UpperRight", TextAnchor::UpperRight},
                                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                                              {"MiddleRight", TextAnchor::MiddleRight},
                                                              {"LowerLeft", TextAnchor::LowerLeft},
                                                              {"LowerCenter", TextAnchor::LowerCenter},
                                                              {"LowerRight", TextAnchor::LowerRight}});
const EnumRegistration<HorizontalWrapMode> kHorizontalWrap("HorizontalWrapMode",
                                                           {{"Wrap", HorizontalWrapMode::Wrap},
                                                            {"Overflow", HorizontalWrapMode::Overflow}});
// Overflow is also a name in HorizontalWrapMode. The two enums are registered separately, so the
// same word stands for a different type in verticalOverflow than in horizontalOverflow.
const EnumRegistration<VerticalWrapMode> kVerticalWrap("VerticalWrapMode",
                                                       {{"Truncate", VerticalWrapMode::Truncate},
                                                        {"Overflow", VerticalWrapMode::Overflow}});
const EnumRegistration<Joystick::AxisOptions> kAxisOptions("AxisOptions",
                                                           {{"Both", Joystick::AxisOptions::Both},
                                                            {"Horizontal", Joystick::AxisOptions::Horizontal},
                                                            {"Vertical", Joystick::AxisOptions::Vertical}});

const ComponentRegistration<RectTransform> kRectTransform("RectTransform", [](auto& type) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
});
// sortingOrder is the first key by which UiSystem sorts canvases: lower values are laid out and
// drawn first, higher ones end up on top. With renderMode WorldSpace the canvas is drawn but its
// graphics take no pointer hits.
const ComponentRegistration<Canvas> kCanvas("Canvas", [](auto& type) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Reference("worldCamera", &Canvas::worldCamera, Propose::None).Optional();
});
const ComponentRegistration<CanvasScaler> kCanvasScaler("CanvasScaler", [](auto& type) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
});
// UiSystem combines nested groups while it walks down: alphas multiply, so 0.5 inside 0.5 shows at
// 0.25, and the interactable and blocksRaycasts flags stay true only while each group on the way
// has them true. ignoreParentGroups starts afresh at this group.
const ComponentRegistration<CanvasGroup> kCanvasGroup("CanvasGroup", [](auto& type) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});
// The mask has no settings to register: the area it clips to is the screen rectangle of the
// RectTransform on the same object. The empty registration still makes the component's name known.
const ComponentRegistration<RectMask2D> kRectMask("RectMask2D", [](auto&) {});
// Holds what the graphics share; Image, Text and TouchArea take these two fields over through
// Inherits instead of repeating them.
const ComponentRegistration<Graphic> kGraphic("Graphic", [](auto& type) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
});
// The template keyword is required because type is an auto parameter: without it the compiler
// would read the < after Inherits as a comparison. A TouchArea adds no fields to those of Graphic.
const ComponentRegistration<TouchArea> kTouchArea("TouchArea",
                                                  [](auto& type) { type.template Inherits<Graphic>(); });
const ComponentRegistration<Image> kImage("Image", [](auto& type) {
    type.template Inherits<Graphic>();
    // Registered with a getter and setter instead of a member pointer, so that a name from a file
    // goes through SetSpriteName, as the font of a Text goes through SetFontName.
    type.Property("sprite", &Image::SpriteName, &Image::SetSpriteName);
    type.Property("spriteParam", &Image::SpriteParam, &Image::SetSpriteParam);
    type.Field("type", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillClockwise", &Image::fillClockwise);
});
const ComponentRegistration<Text> kText("Text", [](auto& type) {
    type.template Inherits<Graphic>();
    type.Field("text", &Text::text);
    type.Property("font", &Text::FontName, &Text::SetFontName);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Field("horizontalOverflow", &Text::horizontalOverflow);
    type.Field("verticalOverflow", &Text::verticalOverflow);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    type.Field("resizeTextMinSize", &Text::resizeTextMinSize);
});
const ComponentRegistration<Button> kButton("Button", [](auto& type) {
    type.Field("interactable", &Button::interactable);
    type.Reference("targetGraphic", &Button::targetGraphic, Propose::SameObject).Optional();
});
const ComponentRegistration<LayoutElement> kLayoutElement("LayoutElement", [](auto& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidth);
    type.Field("minHeight", &LayoutElement::minHeight);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight);
});
// Shared by the vertical and horizontal groups, whose settings are members of LayoutGroup. It is a
// template so that it accepts the description object of either registration; a field added here
// reaches both components.
template <class T>
void LayoutGroupFields(T& type) {
    type.Field("spacing", &LayoutGroup::spacing);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.Field("childControlWidth", &LayoutGroup::childControlWidth);
    type.Field("childControlHeight", &LayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}
const ComponentRegistration<VerticalLayoutGroup> kVertical("VerticalLayoutGroup",
                                                           [](auto& type) { LayoutGroupFields(type); });
const ComponentRegistration<HorizontalLayoutGroup> kHorizontal("HorizontalLayoutGroup",
                                                               [](auto& type) { LayoutGroupFields(type); });
const ComponentRegistration<Joystick> kJoystick("Joystick", [](auto& type) {
    // Unlike worldCamera and targetGraphic, these two references are not marked Optional.
    type.Reference("background", &Joystick::background, Propose::None);
    type.Reference("handle", &Joystick::handle, Propose::None);
    type.Field("handleRange", &Joystick::handleRange);
    type.Field("deadZone", &Joystick::deadZone);
    type.Field("axisOptions", &Joystick::axisOptions);
    type.Field("floating", &Joystick::floating);
});

}  // namespace
}  // namespace engine::ui
