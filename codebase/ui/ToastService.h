#pragma once
// Short messages that slide in over the game and leave by themselves.
#include <optional>
#include <string>

#include "codebase/container/BaseMonoService.h"

namespace codebase {

class ToastService : public BaseMonoService {
public:
    struct Message {
        std::string text;
        float openTime = 0;  // seconds the toast takes to slide in
        float showTime = 0;  // seconds it then stays
    };

    // Shows `text` for `showTime` seconds after an opening of `openTime` seconds. For now only
    // the message is kept; the toast itself is not drawn yet.
    void ShowMessage(std::string text, float openTime, float showTime) {
        _lastMessage = Message{std::move(text), openTime, showTime};
    }
    // The message shown last, if any.
    const std::optional<Message>& LastMessage() const { return _lastMessage; }

private:
    std::optional<Message> _lastMessage;
};

}  // namespace codebase
