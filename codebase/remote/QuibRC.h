#pragma once
// Applies remote configuration to one object: Find visits the object's remote fields and raises
// OnFieldFound for each, in visiting order (RemoteOwner::VisibleRemoteFields). The handler that
// writes remote values is the game's; with no handler Find changes nothing.
#include "codebase/remote/RemoteAttribute.h"
#include "engine/core/Event.h"

namespace codebase {

class QuibRC {
public:
    // (field, object): once for every visited field of the object being processed.
    static inline engine::Event<RemoteAttribute&, RemoteOwner&> OnFieldFound;

    static void Find(RemoteOwner& obj);
};

}  // namespace codebase
