#pragma once
// Writes remote values into remote fields: subscribed to QuibRC::OnFieldFound, it sets every
// field it is shown to RCHelper's value under the field's name, by the field's type, with the
// field's current value as the default. Applying the values again gives the same result.
#include "codebase/remote/RemoteAttribute.h"
#include "engine/core/Event.h"

namespace game {

class RCListener {
public:
    // Subscribes the handler; called at every scene start, it keeps a single subscription.
    static void Init();
    static void Handle(codebase::RemoteAttribute& field, codebase::RemoteOwner& obj);

private:
    static inline engine::HandlerId _handler = 0;
};

}  // namespace game
