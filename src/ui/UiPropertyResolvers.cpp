/*
 * Gives the animator a way to read and write interface values on the objects it drives. Each
 * resolver looks up the component that holds the value and returns an empty target when the object
 * lacks it. Otherwise the target gets a getter, a setter and a LifeWatch on that component.
 * Floats, vectors and colours all follow this pattern and differ in the value type and in the
 * default read once the component is gone.
 */
#include "ui/UiPropertyResolvers.h"

#include <mutex>

#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Quorlin::Casual::SDK {

using engine::AnimProperty;
using engine::AnimTarget;

namespace {

// A float member of component C on the object; invalid when the object lacks C.
template <class C>
AnimTarget FloatOf(engine::GameObject& object, float C::*member) {
    C* c = object.GetComponent<C>();
    if (!c) return {};
    // The closures hold a Ref instead of the raw pointer because they can be called after the
    // component is gone. Reading then gives 0 and writing does nothing.
    engine::Ref<C> ref(c);
    return AnimTarget::OfFloat([ref, member] { return ref ? (*ref).*member : 0.0f; },
                               [ref, member](float v) {
                                   if (ref) (*ref).*member = v;
                               },
                               engine::LifeWatch(c->Life()));
}

}  // namespace

void RegisterUiPropertyResolvers() {
    static std::once_flag once;
    // Callers on other threads wait here until the first registration has finished, so none
    // returns with only part of the resolvers in place.
    std::call_once(once, [] {
        engine::Animator::RegisterPropertyResolver(AnimProperty::Alpha, [](engine::GameObject& o, AnimProperty) {
            // The member pointer also chooses the component: C is deduced from it, so no separate
            // type has to be kept in step.
            return FloatOf(o, &engine::CanvasGroup::Alpha);
        });
        engine::Animator::RegisterPropertyResolver(AnimProperty::FillAmount, [](engine::GameObject& o, AnimProperty) {
            return FloatOf(o, &engine::UiImage::FillAmount);
        });
        // Builds a resolver for one Vec2 member, so that position and size share the same code.
        // The member pointer is captured by value, as the returned lambda outlives this call. The
        // inner return type is spelled out because "return {}" gives the compiler nothing to
        // deduce from.
        auto rectVec = [](engine::Vec2 engine::RectTransform::*member) {
            return [member](engine::GameObject& o, AnimProperty) -> AnimTarget {
                auto* rt = o.GetComponent<engine::RectTransform>();
                if (!rt) return {};
                engine::Ref<engine::RectTransform> ref(rt);
                return AnimTarget::OfVec2([ref, member] { return ref ? (*ref).*member : engine::Vec2(0); },
                                          [ref, member](const engine::Vec2& v) {
                                              if (ref) (*ref).*member = v;
                                          },
                                          engine::LifeWatch(rt->Life()));
            };
        };
        engine::Animator::RegisterPropertyResolver(AnimProperty::AnchoredPosition,
                                                   rectVec(&engine::RectTransform::AnchoredPosition));
        engine::Animator::RegisterPropertyResolver(AnimProperty::SizeDelta, rectVec(&engine::RectTransform::SizeDelta));
        engine::Animator::RegisterPropertyResolver(
            AnimProperty::Color, [](engine::GameObject& o, AnimProperty) -> AnimTarget {
                // The image is tried first, so on an object with both an image and a label the
                // clip colours the image and leaves the label alone.
                if (auto* image = o.GetComponent<engine::UiImage>()) {
                    engine::Ref<engine::UiImage> ref(image);
                    return AnimTarget::OfColor([ref] { return ref ? ref->Tint : engine::Color(1.0f); },
                                               [ref](const engine::Color& c) {
                                                   if (ref) ref->Tint = c;
                                               },
                                               engine::LifeWatch(image->Life()));
                }
                if (auto* text = o.GetComponent<engine::UiText>()) {
                    engine::Ref<engine::UiText> ref(text);
                    return AnimTarget::OfColor([ref] { return ref ? ref->TextColor : engine::Color(1.0f); },
                                               [ref](const engine::Color& c) {
                                                   if (ref) ref->TextColor = c;
                                               },
                                               engine::LifeWatch(text->Life()));
                }
                return {};  // a renderer colour: the render module's resolver or the built-in one answers
            });
    });
}

}  // namespace Quorlin::Casual::SDK
