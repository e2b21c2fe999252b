/*
 * Awake settles which service is the shared instance, Init builds the canvas and finds the holder,
 * and ShowMessage hangs pooled toasts under it, so Init has to come before the first message.
 */
#include "codebase/ui/ToastService.h"

#include "codebase/pool/Pool.h"
#include "engine/scene/Scene.h"

namespace codebase {

void ToastService::Awake() {
    if (_instance && _instance.Get() != this) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void ToastService::Init(Container& container) {
    BaseMonoService::Init(container);
    engine::Check(canvasTemplate && toastTemplate, "ToastService needs its canvas and toast");
    _canvas = gameObject().scene().Instantiate(*canvasTemplate);
    engine::Check(!_canvas->transform().Children().empty(), "the toast canvas needs a holder");
    _holder = _canvas->transform().Children().front();
}

void ToastService::ShowMessage(std::string text, float openTime, float showTime) {
    _lastMessage = Message{text, openTime, showTime};
    ToastMessage* toast = Pool::Get(toastTemplate);
    engine::Transform& t = toast->transform();
    t.SetParent(_holder, false);
    // A pooled toast can carry the transform of its last use, so its local pose is reset before
    // Show starts the tweens.
    t.SetLocalPosition(engine::Vec3::Zero());
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale(engine::Vec3::One());
    toast->Show(text, openTime, showTime, CloseDuration);
}

}  // namespace codebase
