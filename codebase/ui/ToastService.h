#pragma once
// Short messages that slide in over the game and leave by themselves. Every message gets a toast
// of its own from the pool, so messages shown in quick succession each run their own course.
// The first live toast service is Instance; a second one made while it lives removes itself.
#include <optional>
#include <string>

#include "codebase/container/BaseMonoService.h"
#include "codebase/ui/ToastMessage.h"
#include "engine/scene/Object.h"

namespace codebase {

class ToastService : public BaseMonoService {
public:
    static constexpr float CloseDuration = 0.3f;

    struct Message {
        std::string text;
        float openTime = 0;  // seconds the toast takes to come in
        float showTime = 0;  // seconds it then stays
    };

    // Scene settings.
    engine::GameObject* canvasTemplate = nullptr;  // its first child holds the toasts
    ToastMessage* toastTemplate = nullptr;

    static ToastService* Instance() { return _instance.Get(); }

    void Awake() override;
    // Makes the toast canvas.
    void Init(Container& container) override;
    // Shows `text` for `showTime` seconds after an opening of `openTime` seconds.
    void ShowMessage(std::string text, float openTime, float showTime);
    // The message shown last, if any.
    const std::optional<Message>& LastMessage() const { return _lastMessage; }
    engine::Transform* Holder() const { return _holder; }

private:
    static inline engine::Ref<ToastService> _instance;
    engine::GameObject* _canvas = nullptr;
    engine::Transform* _holder = nullptr;
    std::optional<Message> _lastMessage;
};

}  // namespace codebase
